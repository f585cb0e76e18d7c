// A scene object: name, layer, activation, a transform and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

/// Stable reference to a scene object that survives the object's destruction (it then reads
/// as none). Pool reuse keeps the same object, so a handle stays valid across spawns; compare
/// spawnCount() where reuse matters.
struct ObjectId {
  std::uint32_t slot = 0xFFFFFFFFu;
  std::uint32_t generation = 0;
  bool valid() const { return slot != 0xFFFFFFFFu; }
  bool operator==(const ObjectId&) const = default;
};

class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  /// Physics layer 0..31.
  int layer() const { return m_layer; }
  void SetLayer(int layer);
  /// Template this object was made from ("" for objects made in code); the pool's key.
  const std::string& templateName() const { return m_templateName; }
  void SetTemplateName(std::string name) { m_templateName = std::move(name); }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const;
  /// Activates or deactivates; components get OnEnable/OnDisable (and Awake the first time)
  /// when the object's activity in the hierarchy changes.
  void SetActive(bool active);

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  World& world() const { return *m_world; }
  ObjectId id() const { return m_id; }
  /// Woken by the world: a template instance is not live while it is being built.
  bool live() const { return m_live; }
  bool destroyed() const { return m_destroyPending; }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
  }
  /// Adds a component; it is awoken at once if the object is already live and active.
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  /// Delivers a named message to every component of this object.
  void SendMessage(std::string_view message);

  /// The contact hooks (Component::k...Hook bits) that some awoken component of the object may
  /// act on; a default hook found empty once is left out. Worked out again after a component
  /// is added or woken, or after ContactHooksChanged.
  std::uint8_t contactHooksWanted() const {
    if (m_contactHooksStale) RefreshContactHooks();
    return m_contactHooks;
  }
  /// A component was woken, or components found more of their contact hooks empty (they were
  /// called): the hooks wanted are worked out again.
  void ContactHooksChanged() const {
    m_contactHooksStale = true;
    ++s_contactHooksEpoch;
  }
  /// Bumped whenever the contact hooks wanted by any object may have changed: what was worked
  /// out from contactHooksWanted() at the same count still holds.
  static std::uint64_t contactHooksEpoch() { return s_contactHooksEpoch; }

  /// How often the pool has handed this object out.
  std::uint32_t spawnCount() const { return m_spawnCount; }

 private:
  friend class World;
  friend class Transform;
  friend class ObjectPool;
  void HierarchyActiveChanged(bool wasActive);
  void PropagateActive(bool nowActive);
  void RefreshContactHooks() const;

  World* m_world;
  std::string m_name;
  std::string m_templateName;
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_live = false;  // awoken by the world (template instances after Deserialize)
  bool m_destroyPending = false;
  mutable bool m_contactHooksStale = true;
  mutable std::uint8_t m_contactHooks = 0;
  static inline std::uint64_t s_contactHooksEpoch = 1;
  std::uint32_t m_spawnCount = 0;
  ObjectId m_id;
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* c : m_transform.children())
    if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &m_transform; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : m_components)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Transform* c : m_transform.children()) c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine

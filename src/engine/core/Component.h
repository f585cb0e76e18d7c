// Base of every behaviour attached to a scene object, with the engine's hooks.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Fields;
class Collider2D;
struct Collision2D;
class SceneRefBase;

/// Hooks are called by the World on the game thread, in the frame order of the engine:
/// Awake once when the object first becomes active (for a template instance: when it is
/// created, after Deserialize), OnEnable/OnDisable on every activation change, Start once before
/// the first FixedUpdate or Update, then FixedUpdate per physics step, Update and LateUpdate per
/// frame. Contacts arrive after the physics step that found them. A hook may create, activate,
/// deactivate or destroy objects; destruction takes effect at the end of the frame.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;
  World& world() const;

  /// The component's own switch; hooks run only while enabled and its object is active.
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  /// Awake has run (the component's object has been active in a live scene).
  bool awoken() const { return m_awoken; }

  template <typename T>
  T* GetComponent() const;

  /// Reads tuning values from an object template. Called once, before Awake.
  virtual void Deserialize(const Fields& fields);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame hooks' empty defaults note that they were reached: the World then stops calling
  // that hook on this component (overrides never call these).
  virtual void FixedUpdate() { m_emptyHooks |= kFixedUpdateHook; }
  virtual void Update() { m_emptyHooks |= kUpdateHook; }
  virtual void LateUpdate() { m_emptyHooks |= kLateUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Like the frame hooks, the contact hooks' empty defaults note that they were reached, so
  // the physics stops delivering that kind of contact to this component.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) { m_emptyContactHooks |= kTriggerEnterHook; }
  virtual void OnTriggerStay2D(Collider2D& /*other*/) { m_emptyContactHooks |= kTriggerStayHook; }
  virtual void OnTriggerExit2D(Collider2D& /*other*/) { m_emptyContactHooks |= kTriggerExitHook; }
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) { m_emptyContactHooks |= kCollisionEnterHook; }
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) { m_emptyContactHooks |= kCollisionStayHook; }
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) { m_emptyContactHooks |= kCollisionExitHook; }

  static constexpr std::uint8_t kTriggerEnterHook = 1, kTriggerStayHook = 2, kTriggerExitHook = 4,
                                kCollisionEnterHook = 8, kCollisionStayHook = 16, kCollisionExitHook = 32;
  /// The contact hooks (k...Hook bits) this component's class is known to leave empty.
  std::uint8_t emptyContactHooks() const { return m_emptyContactHooks; }

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// A named message sent to the object ("HitObject", "HitWall"). Unknown names are ignored.
  virtual void OnMessage(std::string_view /*message*/) {}

  /// Lower runs first in every hook; ties keep creation order. Read once, when the component
  /// joins its world.
  virtual int ExecutionOrder() const { return 0; }

  /// Starts a timed routine owned by this component. It runs at once up to its first wait and
  /// is stopped when the object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  /// Set by the registry when the component is created by name (for logs and the report).
  std::string_view typeName() const { return m_typeName; }

  /// The component's scene references (SceneRef fields), in declaration order.
  SceneRefBase* sceneRefs() const { return m_sceneRefs; }
  /// Resolves every scene reference not resolved yet; the world calls it just before Awake.
  void WireSceneRefs();

 private:
  friend class GameObject;
  friend class World;
  friend struct ComponentOrder;
  friend struct ComponentNaming;
  friend class SceneRefBase;
  GameObject* m_gameObject = nullptr;
  SceneRefBase* m_sceneRefs = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
  int m_hookIndex = -1;          // place in the world's hook list; -1 while pending
  int m_order = 0;
  std::uint64_t m_sequence = 0;
  std::string_view m_typeName;
  // Frame hooks this component's class leaves at their empty defaults, as far as seen so far.
  static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
  std::uint8_t m_emptyHooks = 0;
  std::uint8_t m_emptyContactHooks = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}
}  // namespace engine

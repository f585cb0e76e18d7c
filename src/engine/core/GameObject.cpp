/*
 * Carries activation, layer changes and messages from a scene object to its components and
 * children. A switch of the object's own flag is judged by its activity in the hierarchy before
 * and after, and only a real difference walks down the subtree. Hooks may change the object in the
 * middle of that walk, so the loops go by index and read the size afresh at each step.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Errorf("object '{}': layer {} is outside 0..31", m_name, layer);
    return;
  }
  if (layer == m_layer) return;
  m_layer = layer;
  m_transform.NotifyOwnWatchers();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &m_transform; t; t = t->parent())
    if (!t->gameObject().m_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == m_activeSelf) return;
  bool was = activeInHierarchy();
  m_activeSelf = active;
  HierarchyActiveChanged(was);
}

// wasActive has to be read before the change. Under an inactive parent both readings are false, so
// nothing is propagated.
void GameObject::HierarchyActiveChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now != wasActive) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
  if (m_live && !m_destroyPending) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < m_components.size(); ++i) {
      m_world->ComponentActivation(*m_components[i], nowActive);
      if (nowActive && !activeInHierarchy()) return;  // a hook switched us off again
    }
  }
  // Copy-free walk: children may be re-parented by hooks, so re-check the index each time.
  for (size_t i = 0; i < m_transform.children().size(); ++i) {
    GameObject& child = m_transform.children()[i]->gameObject();
    // A child switched off by its own flag was inactive before and stays so, and its whole subtree
    // is skipped.
    if (child.m_activeSelf) child.PropagateActive(nowActive);
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before the world hears of the component, because world() and transform() read through it.
  raw->m_gameObject = this;
  m_components.push_back(std::move(component));
  m_contactHooksStale = true;
  m_world->ComponentAdded(*raw);
  return raw;
}

void GameObject::RefreshContactHooks() const {
  constexpr std::uint8_t kAll = Component::kTriggerEnterHook | Component::kTriggerStayHook |
                                Component::kTriggerExitHook | Component::kCollisionEnterHook |
                                Component::kCollisionStayHook | Component::kCollisionExitHook;
  std::uint8_t wanted = 0;
  // Example: a component that has noted trigger enter and stay as empty (1 | 2 = 3) adds 63 & ~3 =
  // 60.
  for (const auto& c : m_components)
    if (c->awoken()) wanted |= static_cast<std::uint8_t>(kAll & ~c->emptyContactHooks());
  m_contactHooks = wanted;
  m_contactHooksStale = false;
}

void GameObject::SendMessage(std::string_view message) {
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (c->awoken()) c->OnMessage(message);
  }
}

}  // namespace engine

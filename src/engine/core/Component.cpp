/*
 * Passes a component's requests on to its object and its world, which runs the hooks and owns the
 * routines.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneRef.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform(); }
World& Component::world() const { return m_gameObject->world(); }

void Component::Deserialize(const Fields& /*fields*/) {}

void Component::WireSceneRefs() {
  for (SceneRefBase* r = m_sceneRefs; r; r = r->next()) r->Wire();
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !m_gameObject->destroyed();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // The new m_enabled is kept even when no hook is due: before Awake, or under an inactive object,
  // the world is not told.
  if (!m_gameObject || !m_awoken || !m_gameObject->activeInHierarchy()) return;
  world().ComponentActivation(*this, enabled);
}

RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

}  // namespace engine

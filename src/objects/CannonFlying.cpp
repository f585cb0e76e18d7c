/*
 * Adds the shared cannon firing to a moving object. The settings, save and placement overrides run
 * MovingObject's step first and then the cannon's own, and a touch by the ninja's body starts both
 * the movement and the firing.
 */
#include "objects/CannonFlying.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"

void CannonFlying::Deserialize(const engine::Fields& fields) {
  MovingObject::Deserialize(fields);
  fields.Get("fireDelay", fireDelay);
}

void CannonFlying::Awake() {
  MovingObject::Awake();
  HideFlash();
}

engine::GameObject& CannonFlying::Save(SectionItemWriter& document) {
  engine::GameObject& go = MovingObject::Save(document);
  document.WriteDouble("fireDelay", fireDelay);
  return go;
}

void CannonFlying::Load(const SectionItemReader& document, engine::Vec2 offset) {
  MovingObject::Load(document, offset);
  fireDelay = document.ReadFloat("fireDelay");
}

void CannonFlying::OnSpawn(std::span<LevelItem* const> items) {
  MovingObject::OnSpawn(items);
  HideFlash();
}

void CannonFlying::OnDespawn() {
  MovingObject::OnDespawn();
  StopFiring();
}

void CannonFlying::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() != PhysicsLayer::NinjaBody) return;
  // A further touch does not restart a path under way, and FireCannon likewise ignores it while
  // the routine runs.
  if (!TweenRunning()) StartMovement();
  FireCannon();
}

engine::Routine CannonFlying::FireRoutine() {
  for (;;) {
    // The wait comes first, so with a delay of 3 the balls drop about 3, 6 and 9 seconds after the
    // touch.
    co_await engine::WaitForSeconds{fireDelay};
    Shoot("cannon_flying", true);
  }
}

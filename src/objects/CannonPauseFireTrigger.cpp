/*
 * Keeps the parent cannon's pauseFiring in step with the ninja's body entering and leaving this
 * zone.
 */
#include "objects/CannonPauseFireTrigger.h"

#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "objects/Cannon.h"

void CannonPauseFireTrigger::Awake() {
  // A cannon assigned beforehand is kept; if none is found, both handlers do nothing.
  if (!cannon) cannon = gameObject().GetComponentInParent<Cannon>();
}

void CannonPauseFireTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (cannon && other.gameObject().layer() == PhysicsLayer::NinjaBody) cannon->pauseFiring = true;
}

void CannonPauseFireTrigger::OnTriggerExit2D(engine::Collider2D& other) {
  if (cannon && other.gameObject().layer() == PhysicsLayer::NinjaBody) cannon->pauseFiring = false;
}

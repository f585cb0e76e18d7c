/*
 * Resets the shrine count to 0 when the ninja's body arrives while the shrine's entered flag, set
 * by ShrineDoor, is still false.
 */
#include "objects/ShrineMissedTrigger.h"

#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "objects/Shrine.h"

void ShrineMissedTrigger::Awake() {
  if (!shrine) shrine = gameObject().GetComponentInParent<Shrine>();
}

void ShrineMissedTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (shrine && other.gameObject().layer() == PhysicsLayer::NinjaBody && !shrine->entered) RunState::SetShrines(0);
}

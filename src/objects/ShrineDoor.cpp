/*
 * Counts a shrine and starts its blink when the ninja's body enters the door.
 */
#include "objects/ShrineDoor.h"

#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "objects/Shrine.h"
#include "services/SoundEffects.h"

void ShrineDoor::Awake() {
  if (!shrine) shrine = gameObject().GetComponentInParent<Shrine>();
}

void ShrineDoor::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!shrine || other.gameObject().layer() != PhysicsLayer::NinjaBody || shrine->entered) return;
  RunState::SetShrines(RunState::Shrines() + 1);
  // Blocks a second count, and also keeps ShrineMissedTrigger from resetting the series, until the
  // shrine's next OnSpawn.
  shrine->entered = true;
  shrine->StartBlink();
  SoundEffects::PlaySoundFX(SoundEffects::soundList.shrineEnter);
}

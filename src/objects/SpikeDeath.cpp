/*
 * Damages the ninja when its body begins a collision with this object; lasting contact adds
 * nothing, as only the enter event is handled.
 */
#include "objects/SpikeDeath.h"

#include "engine/physics/Collision2D.h"
#include "level/PhysicsLayers.h"
#include "player/Ninja.h"
#include "player/NinjaLookup.h"

void SpikeDeath::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != PhysicsLayer::NinjaBody) return;
  if (Ninja* ninja = NinjaLookup::BodyNinja(*collision.gameObject)) ninja->Damage(false);
}

#include "objects/SpikeDeath.h"

#include "engine/physics/Collision2D.h"
#include "player/Ninja.h"
#include "presentation/ObjectLookup.h"

void SpikeDeath::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != kNinjaBody) return;
  if (Ninja* ninja = ObjectLookup::BodyNinja(*collision.gameObject)) ninja->Damage(false);
}

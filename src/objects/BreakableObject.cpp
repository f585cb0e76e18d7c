/*
 * Turns contacts into a break. A shuriken counts on trigger entry or while a collision lasts, and
 * a sliding ninja's damage trigger counts on entry or while the overlap lasts. The two template
 * flags choose which contacts are accepted, and an accepted one ends in PlayBreakEffect, which
 * spawns the effects and despawns the object.
 */
#include "objects/BreakableObject.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "level/PhysicsLayers.h"
#include "player/Ninja.h"
#include "player/NinjaLookup.h"
#include "presentation/BreakEffect.h"
#include "presentation/ExplosionEffect.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void BreakableObject::Deserialize(const engine::Fields& fields) {
  fields.Get("breakEffect", breakEffect);
  fields.Get("explosionEffect", explosionEffect);
  fields.Get("canBreakWithNinjaAttack", canBreakWithNinjaAttack);
  fields.Get("canBreakWithProjectile", canBreakWithProjectile);
  fields.Get("playCameraShake", playCameraShake);
}

bool BreakableObject::BreakUnderSlide(engine::Collider2D& other) {
  if (!canBreakWithNinjaAttack || other.gameObject().layer() != PhysicsLayer::NinjaDamage) return false;
  Ninja* ninja = NinjaLookup::DamageBoxNinja(other.gameObject());
  if (!ninja || !ninja->IsSliding()) return false;
  ninja->SetMinSpeed();
  PlayBreakEffect();
  return true;
}

void BreakableObject::OnTriggerEnter2D(engine::Collider2D& other) {
  // With projectiles allowed, a slide is not tested on entry; OnTriggerStay2D picks it up while
  // the overlap lasts.
  if (canBreakWithProjectile) {
    if (other.gameObject().layer() == PhysicsLayer::Shuriken) PlayBreakEffect();
    return;
  }
  BreakUnderSlide(other);
}

// Testing during the overlap also catches a ninja who starts sliding when already inside the
// trigger.
void BreakableObject::OnTriggerStay2D(engine::Collider2D& other) { BreakUnderSlide(other); }

void BreakableObject::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (canBreakWithProjectile && collision.gameObject && collision.gameObject->layer() == PhysicsLayer::Shuriken)
    PlayBreakEffect();
}

void BreakableObject::PlayBreakEffect() {
  if (breakSound) SoundEffects::PlaySoundFX(breakSound);
  const engine::Vec2 here = transform().position();
  if (engine::GameObject* fx = ObjectLookup::Spawn(breakEffect, here))
    if (auto* burst = fx->GetComponent<BreakEffect>()) burst->PlayBreakEffect();
  if (engine::GameObject* fx = ObjectLookup::Spawn(explosionEffect, here))
    if (auto* boom = fx->GetComponent<ExplosionEffect>()) boom->PlayEffect();
  if (playCameraShake) ObjectLookup::ShakeCamera();
  // Comes last because the steps above still read this object's position and effect settings.
  LevelItem::Despawn(this);
}

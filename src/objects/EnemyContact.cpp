/*
 * Sorts a trigger contact into one kind by the other collider's layer and the ninja's state, then
 * plays the response to it. An enemy calls Classify, then Apply, and if told to die it does so
 * before calling AfterDeath. Block is a separate response for things these attacks cannot beat.
 * Classify sets the pointers that the later methods use without a null test, so a contact should
 * come from it.
 */
#include "objects/EnemyContact.h"

#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "player/Ninja.h"
#include "player/NinjaLookup.h"
#include "player/Shuriken.h"
#include "services/SoundEffects.h"

EnemyContact EnemyContact::Classify(engine::Collider2D& other) {
  EnemyContact c;
  engine::GameObject& go = other.gameObject();
  c.hitterPosition = other.transform().position();
  switch (go.layer()) {
    case PhysicsLayer::Shuriken:
      c.shuriken = go.GetComponent<Shuriken>();
      c.kind =
          c.shuriken && c.shuriken->weaponActive ? EnemyContactKind::ActiveShuriken : EnemyContactKind::SpentShuriken;
      break;
    case PhysicsLayer::NinjaDamage:
      c.ninja = NinjaLookup::DamageBoxNinja(go);
      // The kind stays Other, for which Apply and Block do nothing.
      if (!c.ninja) break;
      // The order decides overlaps: a diving ninja who also counts as jumping downwards gets
      // DiveAttack, which kills, and not Stomp, which just bounces.
      if (c.ninja->IsSliding())
        c.kind = EnemyContactKind::Slide;
      else if (c.ninja->IsDiveAttack())
        c.kind = EnemyContactKind::DiveAttack;
      else if (c.ninja->IsJumping() && c.ninja->DownwardVelocity())
        c.kind = EnemyContactKind::Stomp;
      else
        c.kind = EnemyContactKind::Touch;
      break;
    case PhysicsLayer::NinjaBody:
      c.kind = EnemyContactKind::Body;
      break;
    default:
      break;
  }
  return c;
}

EnemyContactAction EnemyContact::Apply() const {
  switch (kind) {
    case EnemyContactKind::ActiveShuriken:
      shuriken->HitEnemy();
      return EnemyContactAction::Die;
    case EnemyContactKind::Slide:
    // The bounce of a dive waits for AfterDeath, once the enemy is gone.
    case EnemyContactKind::DiveAttack:
      return EnemyContactAction::Die;
    case EnemyContactKind::Stomp:
      SoundEffects::PlaySoundFX(SoundEffects::soundList.enemyBounceOff);
      ninja->KillJump();
      return EnemyContactAction::None;
    case EnemyContactKind::Touch:
      ninja->Damage(false);
      return EnemyContactAction::None;
    case EnemyContactKind::Body:
      return EnemyContactAction::Wake;
    case EnemyContactKind::SpentShuriken:
    case EnemyContactKind::Other:
      break;
  }
  return EnemyContactAction::None;
}

void EnemyContact::AfterDeath() const {
  if (kind == EnemyContactKind::DiveAttack) ninja->KillJump();
}

void EnemyContact::Block(engine::Collider2D& other) const {
  switch (kind) {
    case EnemyContactKind::ActiveShuriken:
    case EnemyContactKind::SpentShuriken:
      // Sent to the object by name, so it needs no Shuriken pointer, which may be null for a spent
      // one.
      other.gameObject().SendMessage("HitWall");
      break;
    case EnemyContactKind::DiveAttack:
    case EnemyContactKind::Stomp:
    case EnemyContactKind::Touch:
      ninja->Damage(false);
      break;
    case EnemyContactKind::Slide:
    case EnemyContactKind::Body:
    case EnemyContactKind::Other:
      break;
  }
}

// Tells the enemies' trigger contacts apart by the other collider: a live or spent shuriken,
// the ninja's damage trigger while sliding, diving, stomping or just touching, or its body.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class Ninja;
class Shuriken;

/// The rows of the enemies' contact table, checked in this order.
enum class EnemyContactKind {
  ActiveShuriken,  ///< layer 9 with a Shuriken whose weaponActive is set
  SpentShuriken,   ///< layer 9 otherwise
  Slide,           ///< layer 14 with a NinjaDamageBox; the ninja IsSliding()
  DiveAttack,      ///< ... IsDiveAttack()
  Stomp,           ///< ... IsJumping() and DownwardVelocity()
  Touch,           ///< ... otherwise
  Body,            ///< layer 13, the ninja's body
  Other,           ///< any other layer, or layer 14 without a NinjaDamageBox
};

/// What is left for the enemy once the rows every enemy shares have been played.
enum class EnemyContactAction {
  None,  ///< nothing more (a stomp bounced the ninja, a touch hurt it, or the contact does not count)
  Die,   ///< a live shuriken, a slide or a dive attack kills the enemy
  Wake,  ///< the ninja's body touched the enemy
};

struct EnemyContact {
  EnemyContactKind kind = EnemyContactKind::Other;
  Ninja* ninja = nullptr;
  Shuriken* shuriken = nullptr;
  /// Where the other collider was when it touched (before a shuriken is spent and moved).
  engine::Vec2 hitterPosition;

  static EnemyContact Classify(engine::Collider2D& other);

  /// Plays the shared rows of the walking and flying enemies: a live shuriken is spent, a stomp
  /// bounces the ninja with its sound, a touch hurts it. Says what the enemy does next.
  EnemyContactAction Apply() const;
  /// After the enemy died: a dive attack bounces the ninja off the kill.
  void AfterDeath() const;
  /// The rows of something a shuriken, a dive or a stomp cannot beat: any shuriken glances off
  /// (`other`, its collider, is told "HitWall"), a dive, a stomp or a touch hurts the ninja. A
  /// slide, the body and anything else do nothing here.
  void Block(engine::Collider2D& other) const;
};

// Tells the enemies' trigger contacts apart by the other collider: a live or spent shuriken,
// the ninja's damage trigger while sliding, diving, stomping or just touching, or its body.
#pragma once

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

struct EnemyContact {
  static constexpr int kShuriken = 9;
  static constexpr int kNinjaBody = 13;
  static constexpr int kNinjaDamage = 14;

  EnemyContactKind kind = EnemyContactKind::Other;
  Ninja* ninja = nullptr;
  Shuriken* shuriken = nullptr;

  static EnemyContact Classify(engine::Collider2D& other);
};

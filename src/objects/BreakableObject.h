// Breakable scenery: broken by a shuriken or by a sliding ninja, leaving debris, an explosion, a
// sound and a shake as its template says.
#pragma once

#include <memory>
#include <string>

#include "level/LevelItem.h"

namespace engine {
class AudioClip;
}

/// Template fields: "breakEffect" (BreakEffect template or none), "explosionEffect"
/// (ExplosionEffect template or none), "canBreakWithNinjaAttack" and "canBreakWithProjectile"
/// (default true), "playCameraShake". The break sound is chosen by the subclasses.
class BreakableObject : public LevelItem {
 public:
  std::string breakEffect;
  std::string explosionEffect;
  bool canBreakWithNinjaAttack = true;
  bool canBreakWithProjectile = true;
  bool playCameraShake = false;
  std::shared_ptr<engine::AudioClip> breakSound;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  /// The break: sound, debris, explosion, shake, back to the pool.
  void PlayBreakEffect();
  using LevelItem::PlayBreakEffect;

 protected:
  /// A sliding ninja's damage trigger on `other`: keeps the ninja at full speed and breaks.
  /// Returns whether it broke.
  bool BreakUnderSlide(engine::Collider2D& other);
};

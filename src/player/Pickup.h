// What the three pick-ups (gold, magnet, seeker) share: a physical object that falls and rolls,
// makes a sound when it lands in view, and is collected by the ninja's damage trigger.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "presentation/HXSpriteAnimator.h"

namespace engine {
class SpriteRenderer;
}

/// Template fields: "animatedParticle" (template of the collect effect), "lowMass" (default
/// 0.5), "highMasss" (default 3), "m_GroundCollision" (layer mask of surfaces that sound),
/// "animator" (child path, "" here).
class Pickup : public engine::Component {
 public:
  engine::SceneRef<HXSpriteAnimator> animator{this, "animator"};
  std::string animatedParticle;
  float lowMass = 0.5f;
  float highMasss = 3.0f;
  std::uint32_t m_GroundCollision = 0;
  engine::SpriteRenderer* m_spriteRenderer = nullptr;

  void Deserialize(const engine::Fields& fields) override;
  /// First start only: a random mass in [lowMass, highMasss] (kept for the pooled object's
  /// life) and the idle animation.
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  virtual const char* IdleAnimation() const = 0;
  /// The pick-up's own effect on the run (gold, a power-up).
  virtual void Collect() = 0;
  /// The collect sound.
  virtual void PlayCollectSound() = 0;

 private:
};

// One smoke puff of the ninja's smoke: drifts, turns and fades; moved and aged by its
// SmokeParticleManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

/// Template field: "moveSpeed" (world units per second, default 0.24). The timing is the
/// class's own: t grows by 1 ÷ animateTime per second, the puff fades once t passes
/// fadeDelayTime and expires at smokeActiveTime.
class SmokeParticle : public engine::Component {
 public:
  static constexpr float animateTime = 0.5f;
  static constexpr float smokeActiveTime = 2.0f;
  static constexpr float fadeDelayTime = 1.0f;

  engine::SpriteRenderer* spriteRenderer = nullptr;
  float moveSpeed = 0.24f;
  /// The renderer's colour when the puff was created.
  engine::Color startColor = engine::Color::White();
  engine::Color targetColor = engine::Color::Clear();
  float t = 0.0f;
  engine::Vec2 randomDirection{};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// Opaque again (startColor), fading towards transparent, with a new random direction.
  void ResetParticle();
};

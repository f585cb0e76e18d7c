// One drifting flip-book particle of the ninja's dive sparks; moved and aged by its
// MovingParticleManager.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields: "animationName", "animateTime" (lifetime, seconds, default 0.5),
/// "moveSpeed" (world units per second, default 0.24), "animator" (child path, "" here).
class MovingAnimatedParticle : public engine::Component {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string animationName;
  float animateTime = 0.5f;
  float moveSpeed = 0.24f;
  /// Life fraction, 0 to 1.
  float t = 0.0f;
  engine::Vec2 randomDirection{};

  void Deserialize(const engine::Fields& fields) override;
  /// Back to the start of its life with a new random direction, playing its animation.
  void ResetParticle();

 private:
};

// The glow shown around the ninja while the coin magnet is on.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}
class HXSpriteAnimator;

/// On a child object of the ninja with a sprite renderer and, when the glow has frames, an
/// HXSpriteAnimator holding "ninja_magnet_powerup". Hidden from the time the object starts.
class MagnetPowerUpEffect : public engine::Component {
 public:
  static constexpr const char* ANIM_MAGNET = "ninja_magnet_powerup";

  HXSpriteAnimator* m_spriteAnimator = nullptr;
  engine::SpriteRenderer* m_spriteRenderer = nullptr;

  void Awake() override;
  void Start() override;

  /// Shows the glow and plays its animation.
  void PlayEffect();
  /// Stops the animation and hides the glow.
  void StopEffect();
  bool isShowing() const;
};

// Plays the ninja's win animation on a sprite of its own (a child of the ninja), so it keeps
// playing when the game clock stops.
#pragma once

#include "engine/core/Component.h"

class HXSpriteAnimator;

class NinjaWinAnimation : public engine::Component {
 public:
  static constexpr const char* ANIM_WIN = "ninja_win";
  HXSpriteAnimator* m_animator = nullptr;

  void Awake() override;
  /// Plays "ninja_win" ignoring the time scale.
  void PlayWinAnim();
};

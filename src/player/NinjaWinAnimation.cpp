/*
 * Uses the animator on its own object unless one was already set; without one, playing does
 * nothing.
 */
#include "player/NinjaWinAnimation.h"

#include "presentation/HXSpriteAnimator.h"

void NinjaWinAnimation::Awake() {
  if (!m_animator) m_animator = GetComponent<HXSpriteAnimator>();
}

void NinjaWinAnimation::PlayWinAnim() {
  if (m_animator) m_animator->PlayAnim(ANIM_WIN, true);
}

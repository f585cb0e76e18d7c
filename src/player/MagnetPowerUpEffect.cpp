/*
 * Shows and hides the glow through its sprite renderer, whose enabled flag is also the only record
 * of whether it is showing.
 */
#include "player/MagnetPowerUpEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "presentation/HXSpriteAnimate.h"
#include "presentation/HXSpriteAnimator.h"

void MagnetPowerUpEffect::Awake() {
  // A pointer that is already set is kept; otherwise it is looked up on this object and may stay
  // null.
  if (!m_spriteAnimator) m_spriteAnimator = GetComponent<HXSpriteAnimator>();
  if (!m_spriteRenderer) m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void MagnetPowerUpEffect::Start() {
  if (m_spriteRenderer) m_spriteRenderer->SetEnabled(false);
}

void MagnetPowerUpEffect::PlayEffect() {
  if (m_spriteRenderer) m_spriteRenderer->SetEnabled(true);
  if (m_spriteAnimator) m_spriteAnimator->PlayAnim(ANIM_MAGNET);
}

void MagnetPowerUpEffect::StopEffect() {
  // Another animation that has taken over is left running.
  if (m_spriteAnimator && m_spriteAnimator->IsCurrentAnim(ANIM_MAGNET))
    m_spriteAnimator->GetAnim(ANIM_MAGNET).StopAnim();
  if (m_spriteRenderer) m_spriteRenderer->SetEnabled(false);
}

bool MagnetPowerUpEffect::isShowing() const { return m_spriteRenderer && m_spriteRenderer->enabled(); }

/*
 * Passes the configured animation name to the animator, and does nothing when the animator
 * reference is not bound.
 */
#include "presentation/AnimatedParticle.h"

#include "engine/assets/Fields.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void AnimatedParticle::Deserialize(const engine::Fields& fields) { fields.Get("animationName", animationName); }

void AnimatedParticle::PlayEffect() {
  if (m_animator) m_animator->PlayAnim(animationName, false);
}

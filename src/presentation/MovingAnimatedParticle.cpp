/*
 * Reads a particle's settings and rewinds it for another life, with its age, drift and animation
 * all starting afresh.
 */
#include "presentation/MovingAnimatedParticle.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void MovingAnimatedParticle::Deserialize(const engine::Fields& fields) {
  fields.Get("animationName", animationName);
  fields.Get("animateTime", animateTime);
  fields.Get("moveSpeed", moveSpeed);
}

void MovingAnimatedParticle::ResetParticle() {
  t = 0.0f;
  // The axes are drawn separately and not normalised, so drift speed varies from 0 to about 1.41
  // times moveSpeed.
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float y = engine::Random::Range(-1.0f, 1.0f);
  randomDirection = {x, y};
  if (m_animator) m_animator->PlayAnim(animationName, false);
}

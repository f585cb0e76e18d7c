/*
 * Plays three animators in turn from one routine; a missing animator is skipped but its wait still
 * runs, so with the default delay the last side starts about 0.16 seconds after the first.
 */
#include "presentation/ExplosionEffect.h"

#include "engine/assets/Fields.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void ExplosionEffect::Deserialize(const engine::Fields& fields) { fields.Get("delayTime", delayTime); }

void ExplosionEffect::PlayEffect() { StartRoutine(Play()); }

engine::Routine ExplosionEffect::Play() {
  SoundEffects::PlayGeneralExplosion();
  if (m_animatorRight) m_animatorRight->PlayAnim(SideAnimation(), false);
  co_await engine::WaitForSeconds{delayTime};
  if (m_animator) m_animator->PlayAnim(CentreAnimation(), false);
  co_await engine::WaitForSeconds{delayTime};
  if (m_animatorLeft) m_animatorLeft->PlayAnim(SideAnimation(), false);
}

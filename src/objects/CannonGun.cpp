/*
 * Plays one shot for either cannon, from flash and sound to the launched ball; a missing animator,
 * fire point or ball skips or replaces just its own step.
 */
#include "objects/CannonGun.h"

#include "engine/core/GameObject.h"
#include "objects/CannonBall.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void FireCannonShot(const engine::Component& owner, HXSpriteAnimator* cannon, const char* cannonClip,
                    HXSpriteAnimator* flash, const engine::Transform* firePoint, bool dropped) {
  // HideFlash leaves this object inactive, so it is switched on before its clip is played.
  if (flash) flash->gameObject().SetActive(true);
  if (cannon) cannon->PlayAnim(cannonClip, false);
  if (flash) flash->PlayAnim("cannon_fire", false);
  SoundEffects::PlaySoundFX(SoundEffects::soundList.cannonFire);
  const engine::Vec2 at = firePoint ? firePoint->position() : owner.transform().position();
  if (engine::GameObject* ball = ObjectLookup::Spawn(kCannonBallTemplate, at))
    if (auto* b = ball->GetComponent<CannonBall>()) b->FireCannonBall(dropped);
}

/*
 * Extends the moving object with two animations and a way to be shot down. A touch either pops the
 * lantern, when it is an active shuriken, or starts the inherited path, when it is the ninja's
 * body. Pop tells the mission run first, then spawns the effects and finally despawns the lantern.
 */
#include "objects/MovingLantern.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "level/MissionRun.h"
#include "level/PhysicsLayers.h"
#include "player/Shuriken.h"
#include "presentation/AnimatedParticle.h"
#include "presentation/BreakEffect.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void MovingLantern::Deserialize(const engine::Fields& fields) {
  MovingObject::Deserialize(fields);
  fields.Get("animName", animName);
  fields.Get("explosion", explosion);
  fields.Get("breakEffect", breakEffect);
  fields.Get("magnetPickupEffect", magnetPickupEffect);
  fields.Get("seekerPickupEffect", seekerPickupEffect);
  fields.Get("playCameraShake", playCameraShake);
}

void MovingLantern::Awake() { MovingObject::Awake(); }

void MovingLantern::Start() {
  if (m_animator) m_animator->PlayAnim(animName, false);
  if (m_flickerAnimator) m_flickerAnimator->PlayAnim("lantern_prop_flicker", false);
}

void MovingLantern::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.layer() == PhysicsLayer::Shuriken) {
    auto* shuriken = go.GetComponent<Shuriken>();
    // A spent shuriken falls through to the layer test below, which it fails, so it neither pops
    // the lantern nor is told of a hit.
    if (shuriken && shuriken->weaponActive) {
      go.SendMessage("HitObject");
      Pop();
      SoundEffects::PlayLanternPop();
      return;
    }
  }
  if (go.layer() == PhysicsLayer::NinjaBody && !TweenRunning()) StartMovement();
}

void MovingLantern::Pop() {
  // Breaking one lets the tutorial move past its shooting section.
  MissionRun::Current().LanternPopped();
  const engine::Vec2 here = transform().position();
  if (engine::GameObject* fx = ObjectLookup::Spawn(explosion, here))
    if (auto* p = fx->GetComponent<AnimatedParticle>()) p->PlayEffect();
  const std::string* debris = &breakEffect;
  // The magnet is asked for first, and one pop yields one pick-up at most. The seeker template is
  // tested before TakeSeekerPickup, so a lantern without one never makes that call.
  if (MissionRun::Current().TakeMagnetPickup())
    debris = &magnetPickupEffect;
  else if (!seekerPickupEffect.empty() && MissionRun::Current().TakeSeekerPickup())
    debris = &seekerPickupEffect;
  if (engine::GameObject* fx = ObjectLookup::Spawn(*debris, here))
    if (auto* burst = fx->GetComponent<BreakEffect>()) burst->PlayBreakEffect();
  if (playCameraShake) ObjectLookup::ShakeCamera();
  LevelItem::Despawn(this);
}

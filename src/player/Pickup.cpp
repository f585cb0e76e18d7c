/*
 * Runs a pick-up from its start to its collection, while subclasses supply the idle clip, the
 * reward and the sound. A touch on the ninja's damage layer gives the reward and the sound, spawns
 * the effect and then despawns the object. Ground contacts only make noise.
 */
#include "player/Pickup.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/PhysicsLayers.h"
#include "presentation/AnimatedParticle.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void Pickup::Deserialize(const engine::Fields& fields) {
  fields.Get("animatedParticle", animatedParticle);
  fields.Get("lowMass", lowMass);
  fields.Get("highMasss", highMasss);
  fields.GetLayerMask("m_GroundCollision", m_GroundCollision);
}

void Pickup::Start() {
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetMass(engine::Random::Range(lowMass, highMasss));
  m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (animator) animator->PlayAnim(IdleAnimation(), false);
}

void Pickup::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !engine::LayerMask::Contains(m_GroundCollision, collision.gameObject->layer())) return;
  // Without a sprite there are no bounds to test against the view, so the landing stays silent.
  if (m_spriteRenderer && ObjectLookup::InView(m_spriteRenderer->bounds()))
    SoundEffects::PlaySoundFX(SoundEffects::soundList.coinHitGround);
}

void Pickup::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() != PhysicsLayer::NinjaDamage) return;
  Collect();
  PlayCollectSound();
  // The effect is placed at this object's position, so it is spawned before the pick-up is
  // despawned. A failed spawn only loses the effect.
  if (engine::GameObject* fx = ObjectLookup::Spawn(animatedParticle, transform().position()))
    if (auto* p = fx->GetComponent<AnimatedParticle>()) p->PlayEffect();
  ObjectLookup::Despawn(gameObject());
}

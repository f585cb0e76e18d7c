/*
 * Launches a shuriken and ends its flight. Fire arms it; a seeking one is then steered in
 * FixedUpdate and leaves trail pieces in Update, while a straight one watches for walls through
 * its own trigger. Things it hits report back by message or by a direct call. A wall clears
 * weaponActive, which stops steering and trail until Fire arms it again.
 */
#include "player/Shuriken.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/ShurikenManager.h"
#include "player/ShurikenTrail.h"
#include "presentation/HXSpriteAnimation.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "presentation/SimpleParticleAnim.h"
#include "services/SoundEffects.h"

void Shuriken::Deserialize(const engine::Fields& fields) {
  fields.Get("speed", speed);
  fields.GetLayerMask("m_WallCollision", m_WallCollision);
  fields.GetLayerMask("heatSeekingStuff", heatSeekingStuff);
  fields.Get("heatSeekingParticle", heatSeekingParticle);
  fields.Get("heatSeekingMaxDist", heatSeekingMaxDist);
}

void Shuriken::Awake() {
  m_rigidbody = GetComponent<engine::Rigidbody2D>();
  // Any design of the catalogue can be thrown, so every design's spin is known to the animator.
  if (m_animator)
    for (const ShurikenData& d : ShurikenManager::shurikenList().shurikens)
      if (const HXSpriteAnimation* anim = HXSpriteAnimation::Load(d.animationName())) m_animator->AddAnimation(*anim);
}

void Shuriken::Fire(bool heatSeeking) {
  weaponActive = true;
  isHeatSeeking = heatSeeking;
  if (m_rigidbody) {
    // HitWall turns gravity on, so a reused shuriken would sink if this were not reset.
    m_rigidbody->SetGravityScale(0.0f);
    m_rigidbody->SetVelocity({speed, 0.0f});
  }
  if (m_animator && !ShurikenManager::shurikenList().shurikens.empty())
    m_animator->PlayAnim(ShurikenManager::GetShuriken().animationName(), false);
  // Cleared first so that a straight throw does not keep the target of an earlier flight. An id is
  // stored because the target object may be gone later.
  m_heatTarget = {};
  if (isHeatSeeking)
    if (engine::GameObject* target = FindClosestTargetWithLayer(heatSeekingStuff)) m_heatTarget = target->id();
}

// Gathers colliders overlapping the circle, then ranks their objects by position. An object whose
// edge reaches into the circle counts even if its position lies outside.
engine::GameObject* Shuriken::FindClosestTargetWithLayer(std::uint32_t mask) {
  engine::Physics2D* physics = engine::Physics2D::Of(world());
  if (!physics) return nullptr;
  const engine::Vec2 here = transform().position();
  const int n = physics->OverlapCircle(here, heatSeekingMaxDist, m_targets, mask);
  engine::GameObject* best = nullptr;
  float bestSq = 0.0f;
  for (int i = 0; i < n; ++i) {
    engine::GameObject& go = m_targets[static_cast<size_t>(i)]->gameObject();
    const engine::Vec2 p = go.transform().position();
    // Skipping what lies behind keeps the shuriken from turning back after it has passed a target;
    // an equal x still counts.
    if (p.x < here.x) continue;
    const engine::Vec2 d = p - here;
    // Squared distances rank the same as real ones and need no root: offsets (3, 1) and (2, 2)
    // give 10 and 8, so the second wins.
    const float sq = d.x * d.x + d.y * d.y;
    if (!best || sq < bestSq) {
      best = &go;
      bestSq = sq;
    }
  }
  return best;
}

void Shuriken::FixedUpdate() {
  if (!isHeatSeeking || !weaponActive) return;
  engine::GameObject* target = FindClosestTargetWithLayer(heatSeekingStuff);
  m_heatTarget = target ? target->id() : engine::ObjectId{};
  // Without a target the velocity is left alone, so it flies on in its last direction.
  if (!target || !m_rigidbody) return;
  const engine::Vec2 d = target->transform().position() - transform().position();
  // A zero offset has no direction to normalize. At speed 2, an offset of (3, 4) has length 5 and
  // gives the velocity (1.2, 1.6).
  if (d.Length() > 0.0f) m_rigidbody->SetVelocity(d.Normalized() * speed);
}

void Shuriken::Update() {
  // The trail is laid here and not in FixedUpdate, so it gets one piece per frame, whatever the
  // number of physics steps.
  if (!isHeatSeeking || !weaponActive || heatSeekingParticle.empty()) return;
  engine::GameObject* piece = ObjectLookup::Spawn(heatSeekingParticle, transform().position());
  if (!piece) return;
  if (auto* trail = piece->GetComponent<ShurikenTrail>())
    trail->StartTrail(ShurikenManager::GetShuriken().shurikenTail);
}

void Shuriken::OnTriggerEnter2D(engine::Collider2D& other) {
  // A seeking shuriken ignores its own wall contacts; only a "HitWall" message makes it drop.
  if (isHeatSeeking) return;
  if (engine::LayerMask::Contains(m_WallCollision, other.gameObject().layer())) HitWall();
}

void Shuriken::OnMessage(std::string_view message) {
  if (message == "HitObject")
    HitObject();
  else if (message == "HitWall")
    HitWall();
}

void Shuriken::PlayHitEffect() {
  if (engine::GameObject* fx = ObjectLookup::Spawn(kHitEffect, transform().position()))
    if (auto* anim = fx->GetComponent<SimpleParticleAnim>()) anim->PlayEffect();
}

void Shuriken::HitWall() {
  // Further contacts while it falls would otherwise repeat the effect, the sound and the kick.
  if (!weaponActive) return;
  PlayHitEffect();
  SoundEffects::PlaySoundFX(SoundEffects::soundList.starHitsWall);
  weaponActive = false;
  if (m_animator) m_animator->PlayAnim("", false);
  if (!m_rigidbody) return;
  m_rigidbody->SetGravityScale(1.0f);
  m_rigidbody->SetVelocity({0.0f, 0.0f});
  const float r1 = engine::Random::Range(1.0f, 3.0f);
  const float r2 = engine::Random::Range(80.0f, 140.0f);
  // The forward speed was zeroed above, so the kick alone sets the rebound. At speed 2 its x part
  // lies between -2 and -6, its y part between 80 and 140.
  m_rigidbody->AddForce({-speed * r1, r2});
}

void Shuriken::HitEnemy() {
  PlayHitEffect();
  ObjectLookup::Despawn(gameObject());
}

void Shuriken::HitObject() {
  PlayHitEffect();
  ObjectLookup::Despawn(gameObject());
}

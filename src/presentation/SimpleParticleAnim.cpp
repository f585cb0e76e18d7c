#include "presentation/SimpleParticleAnim.h"

#include "engine/assets/Fields.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void SimpleParticleAnim::Deserialize(const engine::Fields& fields) { fields.Get("animName", animName); }

void SimpleParticleAnim::Awake() {
  // Frames for this effect's despawn routine, made with the pooled object: one running and one
  // stopped by a replay in the same frame (it is freed at the end of the frame).
  engine::Routine::Reserve(DespawnAfter(0.0f), 2);
}

void SimpleParticleAnim::OnDisable() { m_despawnRoutine = 0; }

void SimpleParticleAnim::PlayEffect() {
  float length = 0.0f;
  if (m_animator) {
    m_animator->PlayAnim(animName, false);
    if (m_animator->IsCurrentAnim(animName)) length = m_animator->GetAnim(animName).animLength;
  }
  // A looping or missing animation has no end: the effect then goes back at the next frame
  // rather than staying in the level for good.
  if (!(length > 0.0f)) length = 0.0f;
  if (m_despawnRoutine) StopRoutine(m_despawnRoutine);
  m_despawnRoutine = StartRoutine(DespawnAfter(length));
}

engine::Routine SimpleParticleAnim::DespawnAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  m_despawnRoutine = 0;
  Despawn();
}

void SimpleParticleAnim::Despawn() { ObjectLookup::Despawn(gameObject()); }

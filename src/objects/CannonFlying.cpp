#include "objects/CannonFlying.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"
#include "objects/Cannon.h"
#include "objects/CannonBall.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void CannonFlying::Deserialize(const engine::Fields& fields) {
  MovingObject::Deserialize(fields);
  fields.Get("fireDelay", fireDelay);
}

void CannonFlying::Awake() {
  MovingObject::Awake();
  if (m_fireAnimator) m_fireAnimator->gameObject().SetActive(false);
}

// Routines end when the object is deactivated; the handle must not outlive them.
void CannonFlying::OnDisable() { m_fireRoutine = 0; }

engine::GameObject& CannonFlying::Save(SectionItemWriter& document) {
  engine::GameObject& go = MovingObject::Save(document);
  document.WriteDouble("fireDelay", fireDelay);
  return go;
}

void CannonFlying::Load(const SectionItemReader& document, engine::Vec2 offset) {
  MovingObject::Load(document, offset);
  fireDelay = document.ReadFloat("fireDelay");
}

void CannonFlying::OnSpawn(std::span<LevelItem* const> items) {
  MovingObject::OnSpawn(items);
  if (m_fireAnimator) m_fireAnimator->gameObject().SetActive(false);
}

void CannonFlying::OnDespawn() {
  MovingObject::OnDespawn();
  if (m_fireRoutine) StopRoutine(m_fireRoutine);
  m_fireRoutine = 0;
}

void CannonFlying::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() != PhysicsLayer::NinjaBody) return;
  if (!TweenRunning()) StartMovement();
  FireCannon();
}

void CannonFlying::FireCannon() {
  if (m_fireRoutine) return;
  m_fireRoutine = StartRoutine(FireRoutine());
}

engine::Routine CannonFlying::FireRoutine() {
  for (;;) {
    co_await engine::WaitForSeconds{fireDelay};
    if (m_fireAnimator) m_fireAnimator->gameObject().SetActive(true);
    if (m_cannonAnimator) m_cannonAnimator->PlayAnim("cannon_flying", false);
    if (m_fireAnimator) m_fireAnimator->PlayAnim("cannon_fire", false);
    SoundEffects::PlaySoundFX(SoundEffects::soundList.cannonFire);
    const engine::Vec2 at = m_cannonFirePosition ? m_cannonFirePosition->position() : transform().position();
    if (engine::GameObject* ball = ObjectLookup::Spawn(Cannon::kBallTemplate, at))
      if (auto* b = ball->GetComponent<CannonBall>()) b->FireCannonBall(true);
  }
}

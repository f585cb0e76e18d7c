#include "objects/Cannon.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"
#include "objects/CannonBall.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void Cannon::Deserialize(const engine::Fields& fields) {
  fields.Get("fuseTime", fuseTime);
  fields.Get("fireDelay", fireDelay);
  float w = -1.0f;
  if (fields.Get("trigw", w)) SetTriggerWidth(w);
}

void Cannon::Awake() {
  if (m_pendingTriggerWidth >= 0.0f) SetTriggerWidth(m_pendingTriggerWidth);
  if (m_igniteAnimator) m_igniteAnimator->gameObject().SetActive(false);
  if (m_fireAnimator) m_fireAnimator->gameObject().SetActive(false);
}

// Routines end when the object is deactivated; the handle must not outlive them.
void Cannon::OnDisable() { m_fireRoutine = 0; }

void Cannon::SetTriggerWidth(float width) {
  if (!startTrigger) {
    m_pendingTriggerWidth = width;
    return;
  }
  startTrigger->SetSize({width, startTrigger->size().y});
}

engine::GameObject& Cannon::Save(SectionItemWriter& document) {
  engine::GameObject& go = LevelItem::Save(document);
  document.WriteDouble("fuseTime", fuseTime);
  document.WriteDouble("fireDelay", fireDelay);
  document.WriteDouble("trigw", startTrigger ? startTrigger->size().x : 0.0f);
  return go;
}

void Cannon::Load(const SectionItemReader& document, engine::Vec2 offset) {
  LevelItem::Load(document, offset);
  fuseTime = document.ReadFloat("fuseTime");
  fireDelay = document.ReadFloat("fireDelay");
  SetTriggerWidth(document.ReadFloat("trigw"));
}

void Cannon::OnSpawn(std::span<LevelItem* const> items) {
  LevelItem::OnSpawn(items);
  if (m_igniteAnimator) m_igniteAnimator->gameObject().SetActive(false);
  if (m_fireAnimator) m_fireAnimator->gameObject().SetActive(false);
}

void Cannon::OnDespawn() {
  LevelItem::OnDespawn();
  if (m_fireRoutine) StopRoutine(m_fireRoutine);
  m_fireRoutine = 0;
}

void Cannon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() == PhysicsLayer::NinjaBody) FireCannon();
}

void Cannon::FireCannon() {
  if (m_fireRoutine) return;
  m_fireRoutine = StartRoutine(FireRoutine());
}

engine::Routine Cannon::FireRoutine() {
  for (;;) {
    if (pauseFiring) {
      co_await engine::WaitForSeconds{fireDelay};
      continue;
    }
    if (m_igniteAnimator) {
      m_igniteAnimator->gameObject().SetActive(true);
      m_igniteAnimator->PlayAnim("cannon_ignite", false);
    }
    co_await engine::WaitForSeconds{fuseTime};
    if (m_igniteAnimator) {
      m_igniteAnimator->PlayAnim("", false);
      m_igniteAnimator->gameObject().SetActive(false);
    }
    if (!pauseFiring) {
      if (m_fireAnimator) m_fireAnimator->gameObject().SetActive(true);
      if (m_cannonAnimator) m_cannonAnimator->PlayAnim("cannon", false);
      if (m_fireAnimator) m_fireAnimator->PlayAnim("cannon_fire", false);
      SoundEffects::PlaySoundFX(SoundEffects::soundList.cannonFire);
      const engine::Vec2 at = m_cannonFirePosition ? m_cannonFirePosition->position() : transform().position();
      if (engine::GameObject* ball = ObjectLookup::Spawn(kBallTemplate, at))
        if (auto* b = ball->GetComponent<CannonBall>()) b->FireCannonBall(false);
    }
    co_await engine::WaitForSeconds{fireDelay};
  }
}

/*
 * Holds the enemy still until the ninja's body touches it, then gives it a constant horizontal
 * velocity. Trigger contacts are sorted and partly played by EnemyContact, and the action it
 * returns leads to flight, death or nothing more. The start trigger's width comes from the
 * template or the section and waits in a pending field if the trigger is not there yet.
 */
#include "objects/FlyingEnemy.h"

#include "engine/assets/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/RunState.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"
#include "objects/EnemyContact.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void FlyingEnemy::Deserialize(const engine::Fields& fields) {
  fields.Get("moveSpeed", moveSpeed);
  fields.Get("breakEffect", breakEffect);
  fields.Get("goldEffect", goldEffect);
  float w = -1.0f;
  if (fields.Get("trigw", w)) SetTriggerWidth(w);
}

void FlyingEnemy::Awake() {
  m_rigidbody = GetComponent<engine::Rigidbody2D>();
  m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // Applies a width that Deserialize received too early; the initial -1 means there is none.
  if (m_pendingTriggerWidth >= 0.0f) SetTriggerWidth(m_pendingTriggerWidth);
}

void FlyingEnemy::Start() {
  if (m_animator) m_animator->PlayAnim("enemy_tengu", false);
}

void FlyingEnemy::SetTriggerWidth(float width) {
  if (!startTrigger) {
    m_pendingTriggerWidth = width;
    return;
  }
  startTrigger->SetSize({width, startTrigger->size().y});
}

engine::GameObject& FlyingEnemy::Save(SectionItemWriter& document) {
  engine::GameObject& go = LevelItem::Save(document);
  // Sections store this as "speed" while the template calls it "moveSpeed"; Load must use the same
  // key as here.
  document.WriteDouble("speed", moveSpeed);
  document.WriteDouble("trigw", startTrigger ? startTrigger->size().x : 0.0f);
  return go;
}

void FlyingEnemy::Load(const SectionItemReader& document, engine::Vec2 offset) {
  LevelItem::Load(document, offset);
  moveSpeed = document.ReadFloat("speed");
  SetTriggerWidth(document.ReadFloat("trigw"));
}

// LevelItem::OnSpawn is deliberately not called here. Clearing the velocity stops a reused enemy
// from continuing its last flight.
void FlyingEnemy::OnSpawn(std::span<LevelItem* const>) {
  if (m_rigidbody) m_rigidbody->SetVelocity({0.0f, 0.0f});
}

void FlyingEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  const EnemyContact c = EnemyContact::Classify(other);
  switch (c.Apply()) {
    case EnemyContactAction::Die:
      Die();
      // The contact is a local copy that holds the ninja, so it can still be used after Die has
      // despawned the enemy.
      c.AfterDeath();
      break;
    case EnemyContactAction::Wake:
      if (m_rigidbody) m_rigidbody->SetVelocity({moveSpeed, 0.0f});
      break;
    case EnemyContactAction::None:
      break;
  }
}

// Adds a kill at each call, so it must run once per death.
void FlyingEnemy::Die() {
  RunState::SetSoldiersKilled(RunState::SoldiersKilled() + 1);
  // Each burst plays once, from the spawn; the enemy pays no gold of its own.
  LevelItem::PlayBreakEffect(breakEffect);
  LevelItem::PlayBreakEffect(goldEffect);
  SoundEffects::PlayFlyingGoombaDeath();
  LevelItem::Despawn(this);
}

/*
 * Walks an enemy along the ground once the ninja's body has woken it. Contacts go through
 * EnemyContact: a wake sets canMove, which FixedUpdate reads to drive the rigid body, and a kill
 * goes to PlayBreakEffect. moveDir is the shared state behind both the facing and the sign of the
 * velocity, so changing it is enough to turn the enemy round at the next physics step.
 */
#include "objects/GoombaEnemy.h"

#include "engine/assets/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/RunState.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"
#include "objects/EnemyContact.h"
#include "presentation/BreakEffect.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void GoombaEnemy::Deserialize(const engine::Fields& fields) {
  fields.Get("speed", speed);
  fields.GetEnum(
      "moveDir", moveDir,
      {{"None", EnemyMoveDirection::None}, {"Left", EnemyMoveDirection::Left}, {"Right", EnemyMoveDirection::Right}});
  fields.Get("breakEffect", breakEffect);
  fields.Get("goldEffect", goldEffect);
  float w = -1.0f;
  if (fields.Get("trigw", w)) SetTriggerWidth(w);
}

void GoombaEnemy::Awake() {
  m_rigidbody = GetComponent<engine::Rigidbody2D>();
  m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (m_pendingTriggerWidth >= 0.0f) SetTriggerWidth(m_pendingTriggerWidth);
  // Faces the way the template says; Load does this again because the section may bring another
  // direction.
  SetRotation();
}

void GoombaEnemy::Start() {
  if (m_animator) m_animator->PlayAnim("goomba_run", false);
}

void GoombaEnemy::SetTriggerWidth(float width) {
  if (!startTrigger) {
    // Kept until Awake, when the trigger may be available.
    m_pendingTriggerWidth = width;
    return;
  }
  startTrigger->SetSize({width, startTrigger->size().y});
}

engine::GameObject& GoombaEnemy::Save(SectionItemWriter& document) {
  engine::GameObject& go = LevelItem::Save(document);
  document.WriteDouble("speed", speed);
  // Written as a number, 1 for left and 2 for right, so renumbering EnemyMoveDirection would
  // change the meaning of saved sections.
  document.WriteInt("dir", static_cast<int>(moveDir));
  document.WriteDouble("trigw", startTrigger ? startTrigger->size().x : 0.0f);
  return go;
}

void GoombaEnemy::Load(const SectionItemReader& document, engine::Vec2 offset) {
  LevelItem::Load(document, offset);
  speed = document.ReadFloat("speed");
  moveDir = static_cast<EnemyMoveDirection>(document.ReadInt("dir"));
  SetTriggerWidth(document.ReadFloat("trigw"));
  SetRotation();
}

// A reused enemy goes back to waiting for the ninja's body; the base placement is not run.
void GoombaEnemy::OnSpawn(std::span<LevelItem* const>) { canMove = false; }

// None stays None, and the sprite follows at the next FixedUpdate.
void GoombaEnemy::SwitchDirection() {
  if (moveDir == EnemyMoveDirection::Left)
    moveDir = EnemyMoveDirection::Right;
  else if (moveDir == EnemyMoveDirection::Right)
    moveDir = EnemyMoveDirection::Left;
}

void GoombaEnemy::SetRotation() {
  if (moveDir == EnemyMoveDirection::Right)
    transform().SetLocalYRotation(goRightVector);
  else if (moveDir == EnemyMoveDirection::Left)
    transform().SetLocalYRotation(goLeftVector);
}

// The facing is corrected first, even for an enemy not yet awake, and written just when it
// differs. The walking velocity is then set again at each step, so friction or a bump cannot slow
// the enemy for long.
void GoombaEnemy::FixedUpdate() {
  const float y = transform().localYRotation();
  if (moveDir == EnemyMoveDirection::Right && y != goRightVector)
    transform().SetLocalYRotation(goRightVector);
  else if (moveDir == EnemyMoveDirection::Left && y != goLeftVector)
    transform().SetLocalYRotation(goLeftVector);
  if (!canMove || !m_rigidbody || moveDir == EnemyMoveDirection::None) return;
  const engine::Vec2 v = m_rigidbody->velocity();
  // While the body is moving upwards its velocity is left alone, so walking does not override the
  // push that lifted it.
  if (v.y > 0.0f) return;
  // Keeping v.y lets a fall go on: with speed 2, direction Left and v.y of -1, the velocity
  // becomes (-2, -1).
  m_rigidbody->SetVelocity({moveDir == EnemyMoveDirection::Left ? -speed : speed, v.y});
}

void GoombaEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  const EnemyContact c = EnemyContact::Classify(other);
  switch (c.Apply()) {
    case EnemyContactAction::Die:
      // Uses the position recorded by Classify, because Apply may already have spent and moved the
      // shuriken.
      PlayBreakEffect(c.hitterPosition);
      c.AfterDeath();
      break;
    case EnemyContactAction::Wake:
      canMove = true;
      break;
    case EnemyContactAction::None:
      break;
  }
}

// Counts the kill, throws the debris away from the hitter, bursts the gold and despawns. It must
// run once per death, since the count rises at each call.
void GoombaEnemy::PlayBreakEffect(engine::Vec2 otherPos) {
  RunState::SetSoldiersKilled(RunState::SoldiersKilled() + 1);
  const engine::Vec2 here = transform().position();
  // Just the direction matters, not the distance: an enemy at (5, 1) hit from (2, 1) gives (3, 0),
  // normalized to (1, 0), so the debris flies right with a force of kBreakForce.
  const engine::Vec2 away = (here - otherPos).Normalized();
  if (engine::GameObject* fx = ObjectLookup::Spawn(breakEffect, here))
    if (auto* burst = fx->GetComponent<BreakEffect>()) burst->PlayBreakEffect(away * kBreakForce);
  // The gold bursts from its own marker if the template has one, otherwise from the enemy's
  // position.
  const engine::Vec2 goldAt = goldEffectLocation ? goldEffectLocation->position() : here;
  if (engine::GameObject* fx = ObjectLookup::Spawn(goldEffect, goldAt))
    if (auto* burst = fx->GetComponent<BreakEffect>()) burst->PlayBreakEffect();
  SoundEffects::PlayGoombaDeath();
  LevelItem::Despawn(this);
}

/*
 * Plays one animation and answers touches by their EnemyContact kind: a slide leads to Die, the
 * rest to Block.
 */
#include "objects/TestEnemy.h"

#include "engine/assets/Fields.h"
#include "objects/EnemyContact.h"
#include "presentation/BreakEffect.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void TestEnemy::Deserialize(const engine::Fields& fields) { fields.Get("breakEffect", breakEffect); }

void TestEnemy::Start() {
  if (m_animator) m_animator->PlayAnim("test_enemy", false);
}

void TestEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  // Blocks like a wall, but a slide knocks it over.
  const EnemyContact c = EnemyContact::Classify(other);
  if (c.kind == EnemyContactKind::Slide)
    Die();
  else
    c.Block(other);
}

void TestEnemy::Die() {
  // The burst is optional: if nothing spawns or it has no BreakEffect, the enemy is still
  // despawned.
  if (engine::GameObject* fx = ObjectLookup::Spawn(breakEffect, transform().position()))
    if (auto* burst = fx->GetComponent<BreakEffect>()) burst->PlayBreakEffect();
  LevelItem::Despawn(this);
}

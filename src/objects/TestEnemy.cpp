#include "objects/TestEnemy.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "objects/EnemyContact.h"
#include "player/Ninja.h"
#include "presentation/BreakEffect.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void TestEnemy::Deserialize(const engine::Fields& fields) { fields.Get("breakEffect", breakEffect); }

void TestEnemy::Start() {
  if (m_animator) m_animator->PlayAnim("test_enemy", false);
}

void TestEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  const EnemyContact c = EnemyContact::Classify(other);
  switch (c.kind) {
    case EnemyContactKind::ActiveShuriken:
    case EnemyContactKind::SpentShuriken:
      other.gameObject().SendMessage("HitWall");
      break;
    case EnemyContactKind::Slide:
      Die();
      break;
    case EnemyContactKind::DiveAttack:
    case EnemyContactKind::Stomp:
    case EnemyContactKind::Touch:
      c.ninja->Damage(false);
      break;
    case EnemyContactKind::Body:
    case EnemyContactKind::Other:
      break;
  }
}

void TestEnemy::Die() {
  if (engine::GameObject* fx = ObjectLookup::Spawn(breakEffect, transform().position()))
    if (auto* burst = fx->GetComponent<BreakEffect>()) burst->PlayBreakEffect();
  LevelItem::Despawn(this);
}

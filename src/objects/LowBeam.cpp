#include "objects/LowBeam.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "objects/EnemyContact.h"
#include "player/Ninja.h"

void LowBeam::OnTriggerEnter2D(engine::Collider2D& other) {
  const EnemyContact c = EnemyContact::Classify(other);
  switch (c.kind) {
    case EnemyContactKind::ActiveShuriken:
    case EnemyContactKind::SpentShuriken:
      other.gameObject().SendMessage("HitWall");
      break;
    case EnemyContactKind::DiveAttack:
    case EnemyContactKind::Stomp:
    case EnemyContactKind::Touch:
      c.ninja->Damage(false);
      break;
    case EnemyContactKind::Slide:
    case EnemyContactKind::Body:
    case EnemyContactKind::Other:
      break;
  }
}

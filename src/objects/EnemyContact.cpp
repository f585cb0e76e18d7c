#include "objects/EnemyContact.h"

#include "engine/physics/Collider2D.h"
#include "objects/ObjectLookup.h"
#include "player/Ninja.h"
#include "player/Shuriken.h"

EnemyContact EnemyContact::Classify(engine::Collider2D& other) {
  EnemyContact c;
  engine::GameObject& go = other.gameObject();
  switch (go.layer()) {
    case kShuriken:
      c.shuriken = go.GetComponent<Shuriken>();
      c.kind = c.shuriken && c.shuriken->weaponActive ? EnemyContactKind::ActiveShuriken : EnemyContactKind::SpentShuriken;
      break;
    case kNinjaDamage:
      c.ninja = ObjectLookup::DamageBoxNinja(go);
      if (!c.ninja) break;
      if (c.ninja->IsSliding()) c.kind = EnemyContactKind::Slide;
      else if (c.ninja->IsDiveAttack()) c.kind = EnemyContactKind::DiveAttack;
      else if (c.ninja->IsJumping() && c.ninja->DownwardVelocity()) c.kind = EnemyContactKind::Stomp;
      else c.kind = EnemyContactKind::Touch;
      break;
    case kNinjaBody:
      c.kind = EnemyContactKind::Body;
      break;
    default:
      break;
  }
  return c;
}

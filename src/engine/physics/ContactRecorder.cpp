/*
 * Box2D's callbacks and the physics' own overlap pass both write into one table of collider pairs.
 * BeginContact and Touch find or add a pair and mark it touching; the end calls only change its
 * flags, so the entry outlives the contact until its colliders are nulled and Sweep drops it. The
 * Touch calls of a step must come before EndUnseen with the same stamp, or pairs still overlapping
 * would be ended.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

Vec2 VelocityOf(const b2Fixture* f) {
  b2Vec2 v = f->GetBody()->GetLinearVelocity();
  return {v.x, v.y};
}

// The pair touches from now on. When it did not before, the velocity of fb's body relative to
// fa's (a being fa's collider) is kept as seen from the pair's first collider.
void MarkTouching(ContactPair& p, const Collider2D* a, const b2Fixture* fa, const b2Fixture* fb) {
  if (!p.touching) {
    Vec2 rel = VelocityOf(fb) - VelocityOf(fa);
    // The pair may be stored the other way round from this contact. With fb's body at (3, 0) and
    // fa's at (1, 0), rel is (2, 0), kept as (-2, 0) if p.a is fb's collider.
    p.enterRelativeVelocity = p.a == a ? rel : -rel;
  }
  p.touching = true;
}
}  // namespace

ContactRecorder::ContactRecorder(const std::uint32_t* matrix) : m_matrix(matrix) { m_pairs.reserve(1024); }

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* a = Collider2D::FromFixture(fixtureA);
  const Collider2D* b = Collider2D::FromFixture(fixtureB);
  if (!a || !b) return false;
  // Only the row of a's layer is read, so the matrix must be symmetric for fixture order not to
  // matter. With a on layer 2 and b on layer 3, bit 3 of m_matrix[2] decides.
  return (m_matrix[a->m_layer] & (1u << static_cast<unsigned>(b->m_layer))) != 0;
}

ContactPair* ContactRecorder::Find(const Collider2D* a, const Collider2D* b) {
  // Dead pairs hold nulls and the callers pass non-null colliders, so a dead entry is not matched.
  for (ContactPair& p : m_pairs)
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
  return nullptr;
}

ContactPair& ContactRecorder::FindOrAdd(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* a = Collider2D::FromFixture(fa);
  Collider2D* b = Collider2D::FromFixture(fb);
  if (ContactPair* p = Find(a, b)) return *p;
  // Within the reserved capacity in steady state; growing is the only allocation here.
  ContactPair fresh;
  fresh.a = a;
  fresh.b = b;
  fresh.idA = a->gameObject().id();
  fresh.idB = b->gameObject().id();
  fresh.trigger = fa->IsSensor() || fb->IsSensor();
  m_pairs.push_back(fresh);
  // The reference holds only until the table next grows or is swept.
  return m_pairs.back();
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = Collider2D::FromFixture(fa);
  Collider2D* b = Collider2D::FromFixture(fb);
  if (!a || !b || a == b) return;
  ContactPair& p = FindOrAdd(fa, fb);
  MarkTouching(p, a, fa, fb);
  // Box2D takes over a pair the overlap pass may have found first; left manual, EndUnseen would
  // end it while it still touches.
  p.manual = false;
  p.contact = contact;
}

void ContactRecorder::Touch(b2Fixture* fixtureA, b2Fixture* fixtureB, std::uint32_t stamp) {
  Collider2D* a = Collider2D::FromFixture(fixtureA);
  Collider2D* b = Collider2D::FromFixture(fixtureB);
  if (!a || !b || a == b) return;
  ContactPair& p = FindOrAdd(fixtureA, fixtureB);
  if (p.contact) return;  // Box2D tracks this one
  MarkTouching(p, a, fixtureA, fixtureB);
  p.manual = true;
  p.seen = stamp;
}

void ContactRecorder::EndUnseen(std::uint32_t stamp) {
  for (ContactPair& p : m_pairs)
    if (!p.dead() && p.manual && p.touching && p.seen != stamp) {
      // A pair last stamped 41 ends here when the call passes 42.
      p.touching = false;
      p.ended = true;
    }
}

void ContactRecorder::EndManual(const Collider2D* collider) {
  for (ContactPair& p : m_pairs)
    if (!p.dead() && p.manual && p.touching && (p.a == collider || p.b == collider)) {
      p.touching = false;
      p.ended = true;
    }
}

void ContactRecorder::EndContact(b2Contact* contact) {
  Collider2D* a = Collider2D::FromFixture(contact->GetFixtureA());
  Collider2D* b = Collider2D::FromFixture(contact->GetFixtureB());
  if (!a || !b) return;
  ContactPair* p = Find(a, b);
  if (!p) return;
  p->touching = false;
  // Cleared during a rebuild too, since Box2D may free the contact after this call. A null also
  // lets Touch take the pair over.
  p->contact = nullptr;
  if (!m_rebuilding) p->ended = true;
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
  if (!m_jointSliding) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;
  if (fa->GetType() != b2Shape::e_polygon || fb->GetType() != b2Shape::e_polygon) return;
  const bool aMoves = fa->GetBody()->GetType() == b2_dynamicBody;
  const bool bMoves = fb->GetBody()->GetType() == b2_dynamicBody;
  // Exactly one side must be dynamic; two dynamic boxes keep their contact.
  if (aMoves == bMoves) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  // Only sideways pushes; a floor or a ceiling is left alone.
  if (std::abs(wm.normal.x) < 0.7f) return;
  b2Fixture* mover = aMoves ? fa : fb;
  b2Fixture* still = aMoves ? fb : fa;
  const Collider2D* moverCollider = Collider2D::FromFixture(mover);
  if (!moverCollider || !(m_jointSliding & (1u << static_cast<unsigned>(moverCollider->m_layer)))) return;
  // Each box's bounds include the same thin skin, so the two compare as they touch.
  b2AABB moverBox, stillBox;
  mover->GetShape()->ComputeAABB(&moverBox, mover->GetBody()->GetTransform(), 0);
  still->GetShape()->ComputeAABB(&stillBox, still->GetBody()->GetTransform(), 0);
  // With the mover's underside at 2.0, a top at 2.005 drops the contact and one at 2.02 blocks.
  // Box2D enables the contact again at its next update, so this is decided anew each step.
  if (stillBox.upperBound.y <= moverBox.lowerBound.y + kLevelJoint) contact->SetEnabled(false);
}

void ContactRecorder::Sweep() {
  m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(), [](const ContactPair& p) { return p.dead(); }),
                m_pairs.end());
}

}  // namespace engine

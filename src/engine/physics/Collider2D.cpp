#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Below this a change of a shape's placement is float noise, not a move.
constexpr float kFrameTolerance = 1e-5f;

Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Near(float a, float b) { return std::fabs(a - b) <= kFrameTolerance; }
}  // namespace

Collider2D::~Collider2D() {
  if (Transform* t = watched()) t->RemoveWatcher(*this);
}

Collider2D* Collider2D::FromFixture(const b2Fixture* fixture) {
  // Box2D 2.4 has no const accessor for user data; reading it changes nothing.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool Collider2D::CheckNonNegative(const Fields& fields, const char* key, float value) {
  if (value >= 0.0f) return true;
  fields.Error(key, "must be 0 or more");
  return false;
}

void Collider2D::Deserialize(const Fields& fields) {
  fields.Get("isTrigger", m_isTrigger);
  fields.Get("offset", m_offset);
  float v = m_friction;
  if (fields.Get("friction", v) && CheckNonNegative(fields, "friction", v)) m_friction = v;
  v = m_bounciness;
  if (fields.Get("bounciness", v) && CheckNonNegative(fields, "bounciness", v)) m_bounciness = v;
}

void Collider2D::OnEnable() {
  if (m_parked) return;  // its rigid body makes the shape again when it is switched on
  // Put under another parent while switched off: the shape may belong on another body now.
  if (m_fixture && transform().parent() != m_parentSeen) ParentChanged();
  if (!m_fixture)
    CreateFixture();
  else
    UpdateOwnBodyEnabled();
}

void Collider2D::OnDisable() {
  if (!m_fixture) return;
  if (m_ownBody) {
    UpdateOwnBodyEnabled();
    return;
  }
  // When the rigid body's object goes inactive or away as well, its body is switched off or
  // destroyed with it and the shape can stay (pooled objects come back cheaply). Otherwise
  // only this collider leaves.
  if (m_rigidbody && m_rigidbody->gameObject().activeInHierarchy() && !m_rigidbody->gameObject().destroyed() &&
      !gameObject().destroyed())
    DestroyFixture();
}

void Collider2D::OnDestroy() {
  if (m_parked && m_rigidbody) m_rigidbody->UnparkCollider(*this);
  if (!m_physics) return;
  DestroyFixture();
  m_physics->ColliderDestroyed(*this);
  m_physics->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While the shape exists it knows its body; only look it up otherwise (contact delivery
  // asks for every pair every step).
  if (m_rigidbody || m_ownBody) return m_rigidbody;
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::TransformChanged() {
  if (m_physics) m_physics->ColliderMoved(*this);
}

void Collider2D::CreateFixture() {
  if (m_fixture) return;
  if (!m_physics) m_physics = Physics2D::For(gameObject());
  if (!m_physics) return;
  b2Body* body = nullptr;
  if (Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>()) {
    if (rb->m_putAway) {
      rb->ParkCollider(*this);
      return;
    }
    rb->EnsureBody();
    if (rb->m_body) {
      body = rb->m_body;
      m_rigidbody = rb;
    }
  }
  if (!body) {
    if (!m_ownBody) {
      const Transform& t = transform();
      Vec2 p = t.position();
      float r = t.rotation();
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(p.x, p.y);
      def.angle = r * mathf::kDeg2Rad;
      def.enabled = isActiveAndEnabled();
      m_ownBody = m_physics->CreateBody(def);
      if (!m_ownBody) return;
      m_syncedPosition = p;
      m_syncedRotation = r;
    }
    body = m_ownBody;
  }
  m_layer = gameObject().layer();
  m_parentSeen = transform().parent();
  AddFixtureTo(*body);
  body->SetAwake(true);
  m_physics->AddCollider(*this);
  m_physics->ColliderMoved(*this);
  if (m_rigidbody) m_rigidbody->ApplyType();
}

void Collider2D::AddFixtureTo(b2Body& body) {
  m_frame = ComputeFrame();
  const Transform& t = transform();
  m_frameOnOwnObject = !m_rigidbody || &m_rigidbody->transform() == &t;
  m_frameMirror = t.mirrored();
  m_frameScale = t.lossyScale();
  m_frameOffset = m_offset;
  b2FixtureDef def;
  def.shape = &BuildShape(m_frame);
  def.isSensor = m_isTrigger;
  def.friction = m_friction;
  def.restitution = m_bounciness;
  // Triggers add no mass; the rigid body's designer mass is spread over the solid shapes.
  def.density = m_isTrigger ? 0.0f : 1.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  m_fixture = body.CreateFixture(&def);
}

void Collider2D::RemoveFixture() {
  if (m_ownBody) {
    m_physics->DestroyBody(m_ownBody);
    m_ownBody = nullptr;
  } else {
    m_fixture->GetBody()->DestroyFixture(m_fixture);
  }
  m_fixture = nullptr;
}

void Collider2D::DestroyFixture() {
  if (!m_fixture || !m_physics) return;
  m_physics->EndUntrackedContacts(*this);
  RemoveFixture();
  m_physics->ColliderLiveChanged(*this);
  Rigidbody2D* rb = m_rigidbody;
  m_rigidbody = nullptr;
  if (rb) rb->ApplyType();
}

void Collider2D::RebuildFixture() {
  if (!m_fixture || !m_physics) return;
  b2Body* body = m_fixture->GetBody();
  // The same contact continues on the new shape; the pair keeps its state and sees no Exit.
  m_physics->SetRebuilding(true);
  body->DestroyFixture(m_fixture);
  AddFixtureTo(*body);
  m_physics->SetRebuilding(false);
  // A sleeping body would not look at its new contacts, and the pair would end.
  body->SetAwake(true);
  if (m_rigidbody) m_rigidbody->ApplyType();
}

void Collider2D::AttachTo(Rigidbody2D& rigidbody) {
  if (!m_ownBody || !m_physics) return;
  m_physics->SetRebuilding(true);
  m_physics->DestroyBody(m_ownBody);
  m_physics->SetRebuilding(false);
  m_ownBody = nullptr;
  m_fixture = nullptr;
  if (rigidbody.m_body) CreateFixture();
  m_physics->ColliderLiveChanged(*this);
}

void Collider2D::ParentChanged() {
  m_parentSeen = transform().parent();
  if (m_physics) m_physics->ColliderMoved(*this);
  if (!m_fixture || !m_physics) return;
  Rigidbody2D* nearest = gameObject().GetComponentInParent<Rigidbody2D>();
  if (nearest == m_rigidbody) return;
  if (nearest && !nearest->m_body) return;  // that body does not exist yet; it takes us when it does
  // A contact that goes on across the move stays a Stay.
  m_physics->SetRebuilding(true);
  Rigidbody2D* old = m_rigidbody;
  RemoveFixture();
  m_rigidbody = nullptr;
  if (old) old->ApplyType();
  if (isActiveAndEnabled()) CreateFixture();
  m_physics->ColliderLiveChanged(*this);
  m_physics->SetRebuilding(false);
}

void Collider2D::FixtureLost() {
  m_fixture = nullptr;
  m_rigidbody = nullptr;
  // A collider that was moved elsewhere before its old body went away is placed again at
  // the next sync (not here: Box2D is walking the body's fixtures).
  m_lostFixture = !gameObject().destroyed();
  if (m_physics) {
    m_physics->ColliderLiveChanged(*this);
    m_physics->ColliderMoved(*this);
  }
}

ColliderFrame Collider2D::ComputeFrame() const {
  const Transform& t = transform();
  Vec2 s = t.lossyScale();
  ColliderFrame f;
  f.scale = {std::fabs(s.x), std::fabs(s.y)};
  const Transform* bodyTransform = m_rigidbody ? &m_rigidbody->transform() : &t;
  if (bodyTransform == &t) {
    f.center = {m_offset.x * s.x * (t.mirrored() ? -1.0f : 1.0f), m_offset.y * s.y};
    f.angle = 0.0f;
  } else {
    float bodyAngle = bodyTransform->rotation() * mathf::kDeg2Rad;
    f.center = Rotate(t.TransformPoint(m_offset) - bodyTransform->position(), -bodyAngle);
    f.angle = t.rotation() * mathf::kDeg2Rad - bodyAngle;
  }
  return f;
}

ColliderFrame Collider2D::ComputeWorldFrame() const {
  const Transform& t = transform();
  Vec2 s = t.lossyScale();
  ColliderFrame f;
  f.scale = {std::fabs(s.x), std::fabs(s.y)};
  f.center = t.TransformPoint(m_offset);
  f.angle = t.rotation() * mathf::kDeg2Rad;
  return f;
}

bool Collider2D::FrameChanged() const {
  const Transform& t = transform();
  if (m_frameOnOwnObject && (!m_rigidbody || &m_rigidbody->transform() == &t) && m_offset == m_frameOffset &&
      t.mirrored() == m_frameMirror && t.lossyScale() == m_frameScale)
    return false;
  ColliderFrame f = ComputeFrame();
  return !Near(f.center.x, m_frame.center.x) || !Near(f.center.y, m_frame.center.y) || !Near(f.angle, m_frame.angle) ||
         !Near(f.scale.x, m_frame.scale.x) || !Near(f.scale.y, m_frame.scale.y);
}

void Collider2D::UpdateOwnBodyEnabled() {
  if (!m_ownBody) return;
  bool want = isActiveAndEnabled();
  if (m_ownBody->IsEnabled() == want) return;
  if (want) {
    SyncOwnBody();
    m_ownBody->SetEnabled(true);
  } else {
    // Switched off, the body leaves Box2D altogether (Box2D walks disabled bodies every step);
    // switching on makes body and shape again where the object is then.
    m_physics->EndUntrackedContacts(m_ownBody);
    m_physics->DestroyBody(m_ownBody);
    m_ownBody = nullptr;
    m_fixture = nullptr;
  }
  m_physics->ColliderLiveChanged(*this);
}

void Collider2D::SyncOwnBody() {
  const Transform& t = transform();
  m_syncedPosition = t.position();
  m_syncedRotation = t.rotation();
  m_ownBody->SetTransform({m_syncedPosition.x, m_syncedPosition.y}, m_syncedRotation * mathf::kDeg2Rad);
}

void Collider2D::GeometryChanged() {
  if (m_fixture && m_physics && !m_physics->stepping()) RebuildFixture();
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == m_isTrigger) return;
  m_isTrigger = trigger;
  if (!m_fixture || !m_physics || m_physics->stepping()) return;
  // A different kind of contact: touching pairs end (Exit of the old kind, Enter of the new).
  DestroyFixture();
  if (isActiveAndEnabled()) CreateFixture();
}

void Collider2D::SetOffset(Vec2 offset) {
  m_offset = offset;
  GeometryChanged();
}

void Collider2D::SetFriction(float friction) {
  m_friction = friction < 0.0f ? 0.0f : friction;
  if (m_fixture) m_fixture->SetFriction(m_friction);
}

void Collider2D::SetBounciness(float bounciness) {
  m_bounciness = bounciness < 0.0f ? 0.0f : bounciness;
  if (m_fixture) m_fixture->SetRestitution(m_bounciness);
}

Rect Collider2D::bounds() const {
  b2AABB box;
  const b2Shape* shape;
  if (m_fixture) {
    shape = m_fixture->GetShape();
    shape->ComputeAABB(&box, m_fixture->GetBody()->GetTransform(), 0);
  } else {
    shape = &BuildShape(ComputeWorldFrame());
    b2Transform identity;
    identity.SetIdentity();
    shape->ComputeAABB(&box, identity, 0);
  }
  // Polygons carry a thin skin for the solver; the box of the shape itself is without it.
  float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.0f;
  return {box.lowerBound.x + skin, box.lowerBound.y + skin, box.upperBound.x - box.lowerBound.x - 2 * skin,
          box.upperBound.y - box.lowerBound.y - 2 * skin};
}

bool Collider2D::OverlapPoint(Vec2 point) const { return m_fixture && m_fixture->TestPoint({point.x, point.y}); }

}  // namespace engine

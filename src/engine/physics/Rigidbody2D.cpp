#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

bool ReadNonNegative(const Fields& fields, const char* key, float& out) {
  float v = out;
  if (!fields.Get(key, v)) return false;
  if (!(v >= 0.0f)) {
    fields.Error(key, "must be 0 or more");
    return false;
  }
  out = v;
  return true;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() {
  if (Transform* t = watched()) t->RemoveWatcher(*this);
}

void Rigidbody2D::Deserialize(const Fields& fields) {
  RigidbodyType2D type = m_bodyType;
  if (fields.GetEnum("bodyType", type,
                     {{"Dynamic", RigidbodyType2D::Dynamic},
                      {"Kinematic", RigidbodyType2D::Kinematic},
                      {"Static", RigidbodyType2D::Static}})) {
    int n = static_cast<int>(type);
    if (n < 0 || n > 2)
      fields.Error("bodyType", "must be \"Dynamic\", \"Kinematic\" or \"Static\"");
    else
      m_bodyType = type;
  }
  float mass = m_mass;
  if (fields.Get("mass", mass)) {
    if (mass > 0.0f)
      m_mass = mass;
    else
      fields.Error("mass", "must be greater than 0");
  }
  fields.Get("gravityScale", m_gravityScale);
  ReadNonNegative(fields, "linearDrag", m_linearDrag);
  ReadNonNegative(fields, "angularDrag", m_angularDrag);
  fields.Get("freezeRotation", m_freezeRotation);
  fields.Get("bullet", m_bullet);
  if (fields.Get("interpolate", m_interpolate)) m_interpolateSet = true;
  fields.Get("simulated", m_simulated);
  ApplyType();
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::TransformChanged() {
  m_writtenBack = false;
  if (m_physics) m_physics->BodyMoved(*this);
}
void Rigidbody2D::OnEnable() { UpdateEnabled(); }
void Rigidbody2D::OnDisable() { UpdateEnabled(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

b2BodyDef Rigidbody2D::MakeDef() const {
  const Transform& t = transform();
  Vec2 p = t.position();
  float r = t.rotation();
  b2BodyDef def;
  def.type = m_bodyType == RigidbodyType2D::Static      ? b2_staticBody
             : m_bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_dynamicBody;
  def.position.Set(p.x, p.y);
  def.angle = r * mathf::kDeg2Rad;
  def.linearVelocity.Set(m_velocity.x, m_velocity.y);
  def.angularVelocity = m_angularVelocity * mathf::kDeg2Rad;
  def.linearDamping = m_linearDrag;
  def.angularDamping = m_angularDrag;
  def.gravityScale = m_gravityScale;
  def.fixedRotation = m_freezeRotation;
  def.bullet = m_bullet;
  def.enabled = WantsEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  return def;
}

void Rigidbody2D::EnsureBody() {
  if (m_body || m_putAway) return;
  if (!m_physics) m_physics = Physics2D::For(gameObject());
  if (!m_physics) return;
  const b2BodyDef def = MakeDef();
  m_body = m_physics->CreateBody(def);
  if (!m_body) return;
  m_physics->AddRigidbody(*this);
  const Vec2 p{def.position.x, def.position.y};
  m_syncedPosition = p;
  m_syncedRotation = transform().rotation();
  m_previousPosition = m_currentPosition = p;
  m_writtenBack = false;
  // Colliders below that woke before this body sit on static bodies of their own: move them
  // onto this one. Only at body creation, which pooled objects do once.
  std::vector<Collider2D*> below;
  gameObject().GetComponentsInChildren<Collider2D>(below, true);
  for (Collider2D* c : below)
    if (c->m_fixture && c->m_ownBody && c->gameObject().GetComponentInParent<Rigidbody2D>() == this) c->AttachTo(*this);
  ApplyType();
}

void Rigidbody2D::DestroyBody() {
  if (m_putAway) {
    // The waiting colliders are left without a body, as when a body goes with its shapes.
    m_putAway = false;
    for (Collider2D* c : m_parked) {
      c->m_parked = false;
      c->FixtureLost();
    }
    m_parked.clear();
    if (m_physics) m_physics->RemoveRigidbody(*this);
    return;
  }
  if (!m_body || !m_physics) return;
  for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = Collider2D::FromFixture(f)) c->FixtureLost();
  m_physics->RemoveRigidbody(*this);
  m_physics->DestroyBody(m_body);
  m_body = nullptr;
}

void Rigidbody2D::PutAway() {
  // What a switched-off body keeps and reports: velocities, whether it is awake, where it is.
  b2Vec2 v = m_body->GetLinearVelocity();
  m_velocity = {v.x, v.y};
  m_angularVelocity = m_body->GetAngularVelocity() * mathf::kRad2Deg;
  m_awakeWhileAway = m_body->IsAwake();
  b2Vec2 p = m_body->GetPosition();
  m_positionWhileAway = {p.x, p.y};
  m_angleWhileAway = m_body->GetAngle() * mathf::kRad2Deg;
  // Box2D lists fixtures newest first; they are made again oldest first.
  m_parked.clear();
  for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = Collider2D::FromFixture(f)) m_parked.push_back(c);
  std::reverse(m_parked.begin(), m_parked.end());
  for (Collider2D* c : m_parked) {
    c->m_parked = true;
    c->m_fixture = nullptr;
  }
  m_physics->DestroyBody(m_body);
  m_body = nullptr;
  m_putAway = true;
  m_physics->BodyLiveChanged(*this);
  for (Collider2D* c : m_parked) m_physics->ColliderLiveChanged(*c);
}

void Rigidbody2D::Restore() {
  m_putAway = false;
  m_writtenBack = false;
  b2BodyDef def = MakeDef();
  // Built switched off, so that the shapes get their broad-phase entries in the same order as
  // when a switched-off body is switched on.
  def.enabled = false;
  def.awake = m_awakeWhileAway;
  m_body = m_physics->CreateBody(def);
  std::vector<Collider2D*> parked;
  parked.swap(m_parked);
  for (Collider2D* c : parked) {
    c->m_parked = false;
    if (!c->gameObject().destroyed()) c->CreateFixture();
  }
  parked.clear();
  parked.swap(m_parked);  // keeps its storage for the next time
  ApplyType();
  m_body->SetAwake(m_awakeWhileAway);
  if (m_awakeWhileAway) {
    // Waking zeroes nothing, but the shapes woke the body: put the velocities back as they were.
    m_body->SetLinearVelocity({m_velocity.x, m_velocity.y});
    m_body->SetAngularVelocity(m_angularVelocity * mathf::kDeg2Rad);
  }
  m_physics->BodyLiveChanged(*this);
}

void Rigidbody2D::ParkCollider(Collider2D& collider) {
  if (collider.m_parked) return;
  collider.m_parked = true;
  collider.m_rigidbody = this;
  m_parked.push_back(&collider);
}

void Rigidbody2D::UnparkCollider(Collider2D& collider) {
  if (!collider.m_parked) return;
  collider.m_parked = false;
  m_parked.erase(std::remove(m_parked.begin(), m_parked.end(), &collider), m_parked.end());
}

bool Rigidbody2D::WantsEnabled() const { return m_simulated && isActiveAndEnabled(); }

void Rigidbody2D::UpdateEnabled() {
  if (m_putAway && m_physics && WantsEnabled()) Restore();
  if (!m_body) return;
  bool want = WantsEnabled();
  if (m_body->IsEnabled() == want) return;
  if (want) {
    // Wake where the object is now (a pooled object is placed before it is activated).
    const Transform& t = transform();
    Vec2 p = t.position();
    float r = t.rotation();
    m_body->SetTransform({p.x, p.y}, r * mathf::kDeg2Rad);
    m_syncedPosition = p;
    m_syncedRotation = r;
    m_previousPosition = m_currentPosition = p;
    m_writtenBack = false;
  } else {
    m_physics->EndUntrackedContacts(m_body);
    PutAway();
    return;
  }
  m_body->SetEnabled(want);
  m_physics->BodyLiveChanged(*this);
}

bool Rigidbody2D::SimulateAsSensorCarrier() const {
  if (!m_body || m_bodyType != RigidbodyType2D::Kinematic) return false;
  const b2Fixture* f = m_body->GetFixtureList();
  if (!f) return false;
  for (; f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return true;
}

void Rigidbody2D::ApplyType() {
  if (!m_body || !m_physics) return;
  // Box2D never lets a kinematic body meet a static one; a body that only carries triggers
  // must, so it becomes a dynamic body that nothing can push (triggers have no response),
  // without gravity, damping, rotation or sleep: it moves exactly as a kinematic body would.
  const bool carrier = SimulateAsSensorCarrier();
  b2BodyType type = m_bodyType == RigidbodyType2D::Static                  ? b2_staticBody
                    : m_bodyType == RigidbodyType2D::Kinematic && !carrier ? b2_kinematicBody
                                                                           : b2_dynamicBody;
  if (m_body->GetType() != type) {
    m_physics->SetRebuilding(true);
    m_body->SetType(type);
    m_physics->SetRebuilding(false);
    m_physics->BodyLiveChanged(*this);
  }
  m_body->SetGravityScale(carrier ? 0.0f : m_gravityScale);
  m_body->SetLinearDamping(carrier ? 0.0f : m_linearDrag);
  m_body->SetAngularDamping(carrier ? 0.0f : m_angularDrag);
  m_body->SetSleepingAllowed(!carrier);
  m_body->SetBullet(m_bullet);
  m_body->SetFixedRotation(carrier || m_freezeRotation);
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (!m_body || m_body->GetType() != b2_dynamicBody) return;
  // Shapes give the centre of mass and the inertia's distribution; the designer's mass scales them.
  m_body->ResetMassData();
  b2MassData md;
  m_body->GetMassData(&md);
  if (md.mass > 0.0f) md.I *= m_mass / md.mass;
  md.mass = m_mass;
  m_body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == m_bodyType) return;
  m_bodyType = type;
  ApplyType();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
  if (!m_body) return m_velocity;
  b2Vec2 v = m_body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  m_velocity = velocity;
  if (m_body && m_bodyType != RigidbodyType2D::Static) m_body->SetLinearVelocity({velocity.x, velocity.y});
  // As Box2D does for a switched-off body: a speed wakes it.
  if (m_putAway && m_bodyType != RigidbodyType2D::Static && velocity.SqrLength() > 0.0f) m_awakeWhileAway = true;
}

float Rigidbody2D::angularVelocity() const {
  if (!m_body) return m_angularVelocity;
  return m_body->GetAngularVelocity() * mathf::kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  m_angularVelocity = degreesPerSecond;
  if (m_body && m_bodyType != RigidbodyType2D::Static) m_body->SetAngularVelocity(degreesPerSecond * mathf::kDeg2Rad);
  if (m_putAway && m_bodyType != RigidbodyType2D::Static && degreesPerSecond != 0.0f) m_awakeWhileAway = true;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (m_putAway && m_bodyType == RigidbodyType2D::Dynamic) {
    // A switched-off body wakes; an impulse changes its velocity, a force is dropped at the step.
    m_awakeWhileAway = true;
    if (mode == ForceMode2D::Impulse) m_velocity = m_velocity + force * (1.0f / m_mass);
    return;
  }
  if (!m_body || m_bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force)
    m_body->ApplyForceToCenter({force.x, force.y}, true);
  else
    m_body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0.0f)) {
    Log::Errorf("object '{}': rigid body mass {} refused (must be greater than 0)", gameObject().name(), mass);
    return;
  }
  m_mass = mass;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  m_gravityScale = scale;
  ApplyType();
}

void Rigidbody2D::SetLinearDrag(float drag) {
  m_linearDrag = drag < 0.0f ? 0.0f : drag;
  ApplyType();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  m_angularDrag = drag < 0.0f ? 0.0f : drag;
  ApplyType();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  m_freezeRotation = freeze;
  m_writtenBack = false;
  ApplyType();
}

void Rigidbody2D::SetBullet(bool bullet) {
  m_bullet = bullet;
  ApplyType();
}

void Rigidbody2D::SetInterpolate(bool interpolate) {
  m_interpolate = interpolate;
  m_interpolateSet = true;
}

void Rigidbody2D::SetSimulated(bool simulated) {
  m_simulated = simulated;
  UpdateEnabled();
}

Vec2 Rigidbody2D::position() const {
  if (m_putAway) return m_positionWhileAway;
  if (!m_body) return transform().position();
  b2Vec2 p = m_body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (m_putAway) return m_angleWhileAway;
  if (!m_body) return transform().rotation();
  return m_body->GetAngle() * mathf::kRad2Deg;
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (m_putAway && m_physics) {
    // Dropped at the next step unless the body is switched on before it.
    m_hasMoveTarget = true;
    m_moveTarget = position;
    m_physics->MoveTargetSet(*this);
    return;
  }
  if (!m_body) {
    transform().SetPosition(position);
    return;
  }
  m_hasMoveTarget = true;
  m_moveTarget = position;
  if (m_physics) m_physics->MoveTargetSet(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  transform().SetRotation(degrees);
  if (m_putAway) m_angleWhileAway = degrees;
  if (!m_body) return;
  m_body->SetTransform(m_body->GetPosition(), degrees * mathf::kDeg2Rad);
  m_body->SetAwake(true);
  m_syncedRotation = degrees;
  m_writtenBack = false;
}

bool Rigidbody2D::IsAwake() const { return m_putAway ? m_awakeWhileAway : m_body && m_body->IsAwake(); }

void Rigidbody2D::Sleep() {
  if (m_putAway) {
    // Box2D stops a body it puts to sleep.
    m_awakeWhileAway = false;
    m_velocity = {};
    m_angularVelocity = 0.0f;
  }
  if (m_body) m_body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (m_putAway && m_bodyType != RigidbodyType2D::Static) m_awakeWhileAway = true;
  if (m_body) m_body->SetAwake(true);
}

Vec2 Rigidbody2D::InterpolatedPosition(float alpha) const {
  if (!m_body) return position();
  // Moved by code since the last step (placed from a section, teleported): drawn where it was
  // put, also while the clock stands still and no step comes to sync the body.
  const Vec2 placed = transform().position();
  if (placed != m_syncedPosition) return placed;
  return Vec2::Lerp(m_previousPosition, m_currentPosition, mathf::Clamp01(alpha));
}

bool Rigidbody2D::interpolates() const {
  return interpolate() && m_bodyType != RigidbodyType2D::Static && m_simulated && m_body != nullptr;
}

}  // namespace engine

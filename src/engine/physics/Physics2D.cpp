#include "engine/physics/Physics2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <chrono>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/ClosestRayQuery.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/KinematicTriggerQuery.h"
#include "engine/physics/OverlapQuery.h"
#include "engine/physics/PointQuery.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
std::vector<Physics2D*>& Registry() {
  static std::vector<Physics2D*> all;
  return all;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

std::uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

Vec2 VelocityOf(const Collider2D& c) {
  if (!c.fixture()) return {};
  b2Vec2 v = c.fixture()->GetBody()->GetLinearVelocity();
  return {v.x, v.y};
}

bool g_reportedMissing = false;

// Moves place `from` of a bit list to place `to`, clearing `from` (a swap-removal of the list).
void MoveBit(BitList& bits, size_t from, size_t to) {
  bits.Set(to, bits.Get(from));
  bits.Set(from, false);
}

// Just below Box2D's cap on how far a body may travel in one step (b2_maxTranslation).
constexpr float kMaxMoveSquared = (0.95f * b2_maxTranslation) * (0.95f * b2_maxTranslation);
}  // namespace

Physics2D::Physics2D(World& world) : m_world(world), m_b2(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  m_matrix.fill(~0u);
  m_recorder = std::make_unique<ContactRecorder>(m_matrix.data());
  m_b2->SetContactListener(m_recorder.get());
  m_b2->SetContactFilter(m_recorder.get());
  m_rigidbodies.reserve(512);
  m_colliders.reserve(1024);
  Registry().push_back(this);
  m_world.AddSystem(this);
}

Physics2D::~Physics2D() {
  m_world.RemoveSystem(this);
  // Components outlive us when the World is cleared later: leave them without a body.
  for (Rigidbody2D* rb : m_rigidbodies) {
    rb->transform().RemoveWatcher(*rb);
    rb->m_body = nullptr;
    rb->m_physics = nullptr;
    rb->m_index = -1;
  }
  for (Collider2D* c : m_colliders) {
    c->transform().RemoveWatcher(*c);
    c->m_fixture = nullptr;
    c->m_ownBody = nullptr;
    c->m_rigidbody = nullptr;
    c->m_physics = nullptr;
    c->m_index = -1;
  }
  m_b2->SetContactListener(nullptr);
  m_b2->SetContactFilter(nullptr);
  m_b2.reset();
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Physics2D* Physics2D::instance() { return Registry().empty() ? nullptr : Registry().back(); }

Physics2D* Physics2D::Of(const World& world) {
  auto& all = Registry();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (&(*it)->m_world == &world) return *it;
  return nullptr;
}

Physics2D* Physics2D::For(const GameObject& object) {
  Physics2D* p = Of(object.world());
  if (!p && !g_reportedMissing) {
    g_reportedMissing = true;
    Log::Warningf("object '{}' has a rigid body or collider but its world has no Physics2D; it is not simulated",
                  object.name());
  }
  return p;
}

void Physics2D::ForgetReported() { g_reportedMissing = false; }

Vec2 Physics2D::gravity() const {
  b2Vec2 g = m_b2->GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) { m_b2->SetGravity({gravity.x, gravity.y}); }

// ---- layers ----

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Errorf("SetLayerCollision: layers {} and {} must be 0..31", a, b);
    return;
  }
  std::uint32_t before = m_matrix[static_cast<size_t>(a)];
  if (collide) {
    m_matrix[static_cast<size_t>(a)] |= Bit(b);
    m_matrix[static_cast<size_t>(b)] |= Bit(a);
  } else {
    m_matrix[static_cast<size_t>(a)] &= ~Bit(b);
    m_matrix[static_cast<size_t>(b)] &= ~Bit(a);
  }
  if (before != m_matrix[static_cast<size_t>(a)]) RefilterAll();
}

bool Physics2D::GetLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (m_matrix[static_cast<size_t>(a)] & Bit(b)) != 0;
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) const {
  return ValidLayer(layer) ? m_matrix[static_cast<size_t>(layer)] : 0u;
}

bool Physics2D::LoadLayerMatrix(std::string_view resourcePath) {
  const nlohmann::json* data = Resources::LoadJson(resourcePath);
  if (!data) return false;
  return LoadLayerMatrix(*data, Resources::Resolve(resourcePath).string());
}

bool Physics2D::LoadLayerMatrix(const nlohmann::json& data, std::string_view file) {
  if (!data.is_object()) {
    Log::DataError(file, "", "expected an object with \"layers\" and \"ignore\"");
    return false;
  }
  std::array<std::string, kLayerCount> names;
  if (auto it = data.find("layers"); it != data.end()) {
    if (!it->is_object()) {
      Log::DataError(file, "layers", "expected an object of layer names to numbers");
    } else {
      for (const auto& [name, value] : it->items()) {
        std::string key = "layers." + name;
        if (!value.is_number_integer() || !ValidLayer(value.get<int>())) {
          Log::DataError(file, key, "expected a layer number 0..31");
          continue;
        }
        auto& slot = names[static_cast<size_t>(value.get<int>())];
        if (!slot.empty()) {
          Log::DataError(file, key, "layer " + std::to_string(value.get<int>()) + " is already named '" + slot + "'");
          continue;
        }
        if (name.empty()) {
          Log::DataError(file, key, "a layer name may not be empty");
          continue;
        }
        slot = name;
      }
    }
  }
  auto resolve = [&](const nlohmann::json& v) -> int {
    if (v.is_number_integer()) return ValidLayer(v.get<int>()) ? v.get<int>() : -1;
    if (v.is_string())
      for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == v.get_ref<const std::string&>()) return i;
    return -1;
  };
  std::array<std::uint32_t, kLayerCount> matrix;
  matrix.fill(~0u);
  if (auto it = data.find("ignore"); it != data.end()) {
    if (!it->is_array()) {
      Log::DataError(file, "ignore", "expected a list of layer pairs");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const auto& pair = (*it)[i];
        std::string key = "ignore[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) {
          Log::DataError(file, key, "expected a pair of layers [a, b]");
          continue;
        }
        int a = resolve(pair[0]);
        int b = resolve(pair[1]);
        if (a < 0 || b < 0) {
          Log::DataError(file, key, "names a layer that is neither a number 0..31 nor a name under \"layers\"");
          continue;
        }
        matrix[static_cast<size_t>(a)] &= ~Bit(b);
        matrix[static_cast<size_t>(b)] &= ~Bit(a);
      }
    }
  }
  // Moving bodies on these layers slide over the joints of level ground (ContactRecorder).
  std::uint32_t sliding = 0;
  if (auto it = data.find("slideOverLevelJoints"); it != data.end()) {
    if (!it->is_array()) {
      Log::DataError(file, "slideOverLevelJoints", "expected a list of layers");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const int layer = resolve((*it)[i]);
        if (layer < 0)
          Log::DataError(file, "slideOverLevelJoints[" + std::to_string(i) + "]",
                         "names a layer that is neither a number 0..31 nor a name under \"layers\"");
        else
          sliding |= Bit(layer);
      }
    }
  }
  m_recorder->SetJointSlidingLayers(sliding);
  const Fields keys(data, file);
  for (const char* key : {"layers", "ignore", "slideOverLevelJoints"}) keys.Has(key);
  keys.ReportUnknownKeys("the layer table");
  m_layerNames = names;
  m_matrix = matrix;
  RefilterAll();
  return true;
}

int Physics2D::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (m_layerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Physics2D::LayerToName(int layer) const {
  static const std::string none;
  return ValidLayer(layer) ? m_layerNames[static_cast<size_t>(layer)] : none;
}

void Physics2D::RefilterAll() {
  for (Collider2D* c : m_colliders)
    if (c->m_fixture) {
      c->m_fixture->Refilter();
      c->m_fixture->GetBody()->SetAwake(true);
    }
}

// ---- queries ----

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, std::uint32_t layerMask,
                             bool includeTriggers) const {
  if (results.empty() || !(radius >= 0.0f)) return 0;
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf({center.x, center.y}, b2Rot(0.0f));
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  OverlapQuery q(circle, xf, box, results, {layerMask, includeTriggers});
  m_b2->QueryAABB(&q, box);
  return q.count();
}

int Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results, std::uint32_t layerMask,
                          bool includeTriggers) const {
  if (results.empty() || !(size.x > 0.0f) || !(size.y > 0.0f)) return 0;
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  b2Transform xf({center.x, center.y}, b2Rot(angle * mathf::kDeg2Rad));
  b2AABB aabb;
  box.ComputeAABB(&aabb, xf, 0);
  OverlapQuery q(box, xf, aabb, results, {layerMask, includeTriggers});
  m_b2->QueryAABB(&q, aabb);
  return q.count();
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask, bool includeTriggers) const {
  PointQuery q({point.x, point.y}, {layerMask, includeTriggers});
  b2AABB box;
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  m_b2->QueryAABB(&q, box);
  return q.found();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                bool includeTriggers) const {
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0.0f || !(distance > 0.0f)) return {};
  Vec2 end = origin + dir * distance;
  ClosestRayQuery cb({layerMask, includeTriggers});
  m_b2->RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
  RaycastHit2D hit = cb.hit();
  if (hit) hit.distance = hit.fraction * distance;
  return hit;
}

int Physics2D::contactPairCount() const {
  int n = 0;
  for (const ContactPair& p : m_recorder->pairs()) n += p.dead() ? 0 : 1;
  return n;
}

// ---- bookkeeping for the components ----

b2Body* Physics2D::CreateBody(const b2BodyDef& def) { return m_b2->CreateBody(&def); }

void Physics2D::DestroyBody(b2Body* body) {
  if (body) m_b2->DestroyBody(body);
}

void Physics2D::AddRigidbody(Rigidbody2D& rb) {
  if (rb.m_index >= 0) return;
  rb.m_index = static_cast<int>(m_rigidbodies.size());
  m_rigidbodies.push_back(&rb);
  // Grown here, when an object is made, rather than in a later frame that sets a bit.
  for (BitList* bits : {&m_liveBodies, &m_liveKinematic, &m_movedBodies, &m_moveTargets})
    bits->Grow(m_rigidbodies.size());
  rb.transform().AddWatcher(rb);
  BodyLiveChanged(rb);
}

void Physics2D::RemoveRigidbody(Rigidbody2D& rb) {
  if (rb.m_index < 0) return;
  auto i = static_cast<size_t>(rb.m_index);
  const size_t last = m_rigidbodies.size() - 1;
  m_rigidbodies[i] = m_rigidbodies.back();
  m_rigidbodies[i]->m_index = static_cast<int>(i);
  for (BitList* bits : {&m_liveBodies, &m_liveKinematic, &m_movedBodies, &m_moveTargets}) MoveBit(*bits, last, i);
  m_rigidbodies.pop_back();
  rb.m_index = -1;
  rb.transform().RemoveWatcher(rb);
}

void Physics2D::AddCollider(Collider2D& collider) {
  if (collider.m_index < 0) {
    collider.m_index = static_cast<int>(m_colliders.size());
    m_colliders.push_back(&collider);
    m_liveColliders.Grow(m_colliders.size());
    m_movedColliders.Grow(m_colliders.size());
    collider.transform().AddWatcher(collider);
  }
  ColliderLiveChanged(collider);
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  if (collider.m_index < 0) return;
  auto i = static_cast<size_t>(collider.m_index);
  const size_t last = m_colliders.size() - 1;
  m_colliders[i] = m_colliders.back();
  m_colliders[i]->m_index = static_cast<int>(i);
  MoveBit(m_liveColliders, last, i);
  MoveBit(m_movedColliders, last, i);
  m_colliders.pop_back();
  collider.m_index = -1;
  collider.transform().RemoveWatcher(collider);
}

void Physics2D::BodyLiveChanged(const Rigidbody2D& rb) {
  if (rb.m_index < 0) return;
  const bool live = rb.m_body && rb.m_body->IsEnabled();
  m_liveBodies.Set(static_cast<size_t>(rb.m_index), live);
  m_liveKinematic.Set(static_cast<size_t>(rb.m_index), live && rb.m_body->GetType() == b2_kinematicBody);
  if (rb.m_body)
    for (b2Fixture* f = rb.m_body->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = Collider2D::FromFixture(f)) ColliderLiveChanged(*c);
}

void Physics2D::ColliderLiveChanged(const Collider2D& c) {
  if (c.m_index < 0) return;
  const bool live = c.m_lostFixture || (c.m_fixture && c.m_fixture->GetBody()->IsEnabled());
  const auto i = static_cast<size_t>(c.m_index);
  // Its transform may have moved while it was off (the sync skips colliders that are not live).
  if (live && !m_liveColliders.Get(i)) m_movedColliders.Set(i, true);
  m_liveColliders.Set(i, live);
}

void Physics2D::BodyMoved(const Rigidbody2D& rb) {
  if (rb.m_index >= 0) m_movedBodies.Set(static_cast<size_t>(rb.m_index), true);
}

void Physics2D::ColliderMoved(const Collider2D& c) {
  if (c.m_index >= 0) m_movedColliders.Set(static_cast<size_t>(c.m_index), true);
}

void Physics2D::MoveTargetSet(const Rigidbody2D& rb) {
  if (rb.m_index >= 0) m_moveTargets.Set(static_cast<size_t>(rb.m_index), true);
}

void Physics2D::SetRebuilding(bool rebuilding) { m_recorder->SetRebuilding(rebuilding); }

void Physics2D::EndUntrackedContacts(b2Body* body) {
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) m_recorder->EndManual(Collider2D::FromFixture(f));
}

void Physics2D::EndUntrackedContacts(const Collider2D& collider) { m_recorder->EndManual(&collider); }

void Physics2D::ColliderDestroyed(Collider2D& collider) {
  auto& pairs = m_recorder->pairs();
  const size_t n = pairs.size();
  for (size_t i = 0; i < n; ++i) {
    ContactPair p = pairs[i];
    if (p.dead() || (p.a != &collider && p.b != &collider)) continue;
    pairs[i].a = pairs[i].b = nullptr;
    if (!p.entered) continue;
    bool otherIsA = p.b == &collider;
    Collider2D* other = otherIsA ? p.a : p.b;
    ObjectId otherId = otherIsA ? p.idA : p.idB;
    if (SideValid(other, otherId)) DeliverToSide(*other, collider, p, otherIsA, Event::Exit, b2WorldManifold(), 0);
  }
}

// ---- the step ----

void Physics2D::PhysicsStep(float dt) {
  PushTransforms(dt);
  m_stepping = true;
  auto t0 = std::chrono::steady_clock::now();
  m_b2->Step(dt, 8, 3);
  auto t1 = std::chrono::steady_clock::now();
  m_stepping = false;
  m_lastStepSeconds = std::chrono::duration<double>(t1 - t0).count();
  m_totalStepSeconds += m_lastStepSeconds;
  ++m_stepCount;
  FindKinematicTriggerContacts();
  PullTransforms();
  DeliverContacts();
}

void Physics2D::SyncTransforms() {
  if (m_stepping) return;
  // Only what was told it moved; a place is cleared after its visit, so one set again during
  // the walk (a shape made again) is seen at the next sync.
  m_movedBodies.ForEach([&](size_t i) {
    Rigidbody2D* rb = m_rigidbodies[i];
    b2Body* body = rb->m_body;
    if (m_liveBodies.Get(i) && body && body->IsEnabled()) {
      const Transform& t = rb->transform();
      Vec2 p = t.position();
      float r = t.rotation();
      if (p != rb->m_syncedPosition || r != rb->m_syncedRotation) {
        // Moved by code since the last step: teleport, with no smear between the old and new place.
        body->SetTransform({p.x, p.y}, r * mathf::kDeg2Rad);
        body->SetAwake(true);
        rb->m_syncedPosition = p;
        rb->m_syncedRotation = r;
        rb->m_previousPosition = rb->m_currentPosition = p;
      }
    }
    m_movedBodies.Set(i, false);
  });
  m_movedColliders.ForEach([&](size_t i) {
    if (m_liveColliders.Get(i)) SyncCollider(*m_colliders[i]);
    if (i < m_colliders.size()) m_movedColliders.Set(i, false);
  });
}

void Physics2D::SyncCollider(Collider2D& c) {
  if (c.m_lostFixture) {
    c.m_lostFixture = false;
    if (c.isActiveAndEnabled()) c.CreateFixture();
    ColliderLiveChanged(c);
  }
  if (c.m_fixture && c.transform().parent() != c.m_parentSeen) c.ParentChanged();
  b2Fixture* f = c.m_fixture;
  if (!f || !f->GetBody()->IsEnabled()) return;
  int layer = c.gameObject().layer();
  if (layer != c.m_layer) {
    c.m_layer = layer;
    f->Refilter();
    f->GetBody()->SetAwake(true);
  }
  const Transform& t = c.transform();
  if (c.m_ownBody) {
    Vec2 p = t.position();
    float r = t.rotation();
    if (p != c.m_syncedPosition || r != c.m_syncedRotation) {
      c.m_ownBody->SetTransform({p.x, p.y}, r * mathf::kDeg2Rad);
      c.m_syncedPosition = p;
      c.m_syncedRotation = r;
    }
  }
  if (c.FrameChanged()) c.RebuildFixture();
}

void Physics2D::PushTransforms(float dt) {
  SyncTransforms();
  // A move target is dropped when its body is switched off at the step.
  m_moveTargets.ForEach([&](size_t i) {
    m_moveTargets.Set(i, false);
    Rigidbody2D* rb = m_rigidbodies[i];
    b2Body* body = rb->m_body;
    if (!rb->m_hasMoveTarget) return;
    if (!m_liveBodies.Get(i) || !body || !body->IsEnabled() || body->GetType() == b2_staticBody) {
      rb->m_hasMoveTarget = false;
      return;
    }
    b2Vec2 v = body->GetLinearVelocity();
    rb->m_velocityBeforeMove = {v.x, v.y};
    b2Vec2 cur = body->GetPosition();
    b2Vec2 delta{rb->m_moveTarget.x - cur.x, rb->m_moveTarget.y - cur.y};
    if (delta.LengthSquared() > kMaxMoveSquared) {
      // Box2D caps a step's travel; a move that far is a teleport.
      body->SetTransform({rb->m_moveTarget.x, rb->m_moveTarget.y}, body->GetAngle());
      rb->m_hasMoveTarget = false;
      rb->m_writtenBack = false;
    } else {
      body->SetLinearVelocity({delta.x / dt, delta.y / dt});
    }
    body->SetAwake(true);
  });
}

void Physics2D::FindKinematicTriggerContacts() {
  // Box2D lets a kinematic body meet only dynamic ones. Triggers on or against kinematic bodies
  // must also meet static colliders and other kinematic bodies (a moving platform passing a
  // collector); those few pairs are found here, after the step, by overlap tests.
  const auto stamp = static_cast<std::uint32_t>(m_stepCount);
  m_liveKinematic.ForEach([&](size_t i) {
    b2Body* body = m_rigidbodies[i]->m_body;
    if (!body || !body->IsEnabled() || body->GetType() != b2_kinematicBody) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      KinematicTriggerQuery q(f, box, *m_recorder, stamp);
      m_b2->QueryAABB(&q, box);
    }
  });
  m_recorder->EndUnseen(stamp);
}

void Physics2D::PullTransforms() {
  // Most live bodies sleep or sit still: their visit is kept to a few flag tests.
  m_liveBodies.ForEach([&](size_t i) {
    Rigidbody2D* rb = m_rigidbodies[i];
    b2Body* body = rb->m_body;
    if (!body || !body->IsEnabled()) return;
    if (rb->m_hasMoveTarget) {
      body->SetLinearVelocity({rb->m_velocityBeforeMove.x, rb->m_velocityBeforeMove.y});
      rb->m_hasMoveTarget = false;
    }
    rb->m_previousPosition = rb->m_currentPosition;
    if (body->GetType() != b2_staticBody && body->IsAwake()) WriteBack(*rb, *body);
  });
}

void Physics2D::WriteBack(Rigidbody2D& rb, const b2Body& body) {
  const b2Vec2 bp = body.GetPosition();
  const Vec2 p{bp.x, bp.y};
  const float angle = body.GetAngle();
  // Awake and still where the last write-back put its object, with nothing moved since (a
  // trigger carrier at rest, a body held in place): the object holds it already.
  if (rb.m_writtenBack && p == rb.m_currentPosition && angle == rb.m_writtenBackAngle) return;
  rb.m_currentPosition = p;
  Transform& t = rb.transform();
  // The body and the shapes on its own object (its transform's watchers) need no look at the
  // next sync; what hangs below it is told.
  t.PlaceForWatchers(p, angle * mathf::kRad2Deg, !rb.m_freezeRotation);
  // Read back what the transform holds so float round-off is not mistaken for a move by code.
  rb.m_syncedPosition = t.position();
  rb.m_syncedRotation = t.rotation();
  rb.m_writtenBack = true;
  rb.m_writtenBackAngle = angle;
}

// ---- contact delivery ----

bool Physics2D::SideValid(const Collider2D* collider, ObjectId id) const {
  // Objects are released only at the end of a frame, so a live id means a live collider.
  return collider && m_world.Get(id) != nullptr;
}

namespace {
std::uint8_t HookBit(bool trigger, int event) {
  static constexpr std::uint8_t kBits[2][3] = {
      {Component::kCollisionEnterHook, Component::kCollisionStayHook, Component::kCollisionExitHook},
      {Component::kTriggerEnterHook, Component::kTriggerStayHook, Component::kTriggerExitHook}};
  return kBits[trigger ? 1 : 0][event];
}

std::uint8_t HooksWanted(const Collider2D& c, const Rigidbody2D* rb) {
  std::uint8_t wanted = c.gameObject().contactHooksWanted();
  if (rb && &rb->gameObject() != &c.gameObject()) wanted |= rb->gameObject().contactHooksWanted();
  return wanted;
}
}  // namespace

inline bool Physics2D::SideWants(Collider2D* c, std::uint8_t bit) {
  if (!c) return false;
  // While the shape sits on a body, the answer only changes when a component wakes or finds a
  // hook empty (both bump the count) or the shape moves to another rigid body.
  if (c->m_hooksEpoch != GameObject::contactHooksEpoch() || c->m_hooksRigidbody != c->m_rigidbody ||
      (!c->m_rigidbody && !c->m_ownBody))
    return (RefreshSideHooks(*c) & bit) != 0;
  return (c->m_hooksWanted & bit) != 0;
}

std::uint8_t Physics2D::RefreshSideHooks(Collider2D& c) {
  if (!c.m_rigidbody && !c.m_ownBody) return HooksWanted(c, c.attachedRigidbody());
  c.m_hooksWanted = HooksWanted(c, c.m_rigidbody);
  c.m_hooksEpoch = GameObject::contactHooksEpoch();
  c.m_hooksRigidbody = c.m_rigidbody;
  return c.m_hooksWanted;
}

void Physics2D::DeliverContacts() {
  auto& pairs = m_recorder->pairs();
  // Hooks never add pairs (contacts begin only inside the Box2D step) but may end them, which
  // only changes flags; index access keeps this safe either way.
  const size_t n = pairs.size();
  for (size_t i = 0; i < n; ++i) {
    ContactPair& p = pairs[i];
    if (p.dead()) continue;
    if (p.touching) {
      if (!p.entered) {
        p.entered = true;
        p.ended = false;
        Deliver(i, Event::Enter);
      } else if (p.ended) {
        // Ended and began again since the last delivery (deactivated and reactivated).
        p.ended = false;
        Deliver(i, Event::Exit);
        ContactPair& q = pairs[i];
        if (q.dead()) continue;
        if (!q.touching) {
          q.a = q.b = nullptr;  // an Exit hook ended it again: the Exit stands for both
          continue;
        }
        q.trigger = q.a->isTrigger() || q.b->isTrigger();
        q.ended = false;
        Deliver(i, Event::Enter);
      } else if (PairWants(p, Event::Stay)) {
        Deliver(i, Event::Stay);
      }
    } else {
      bool entered = p.entered;
      if (entered) Deliver(i, Event::Exit);
      pairs[i].a = pairs[i].b = nullptr;
    }
  }
  m_recorder->Sweep();
}

inline bool Physics2D::PairWants(const ContactPair& pair, Event event) {
  const std::uint8_t bit = HookBit(pair.trigger, static_cast<int>(event));
  return SideWants(pair.a, bit) || SideWants(pair.b, bit);
}

void Physics2D::Deliver(size_t pairIndex, Event event) {
  const ContactPair& listed = m_recorder->pairs()[pairIndex];
  if (listed.dead()) return;
  // Most touching pairs stay touching with nobody listening to the Stay (ground under the
  // ninja, coins in a collector): those cost a look at what their objects listen to. (The
  // colliders of a pair that is not dead exist: a collider's pairs die when it is destroyed.)
  if (!PairWants(listed, event)) return;
  if (!SideValid(listed.a, listed.idA) || !SideValid(listed.b, listed.idB)) return;
  // Copy: a hook may end this pair (flags change) while we still deliver the other side.
  ContactPair p = listed;
  // One manifold for both sides; only collisions carry contact points.
  b2WorldManifold manifold;
  int points = 0;
  if (!p.trigger && event != Event::Exit && p.contact && p.contact->IsTouching()) {
    p.contact->GetWorldManifold(&manifold);
    points = std::min(p.contact->GetManifold()->pointCount, 2);
  }
  DeliverToSide(*p.a, *p.b, p, true, event, manifold, points);
  const ContactPair& now = m_recorder->pairs()[pairIndex];
  if (now.dead() || !SideValid(p.a, p.idA) || !SideValid(p.b, p.idB)) return;
  // The first side's hooks may have ended the Box2D contact (its memory is then reused).
  if (now.contact != p.contact) {
    p.contact = now.contact;
    points = 0;
  }
  DeliverToSide(*p.b, *p.a, p, false, event, manifold, points);
}

void Physics2D::CallHooks(GameObject& go, Collider2D& other, const Collision2D& collision, bool trigger, Event event) {
  const std::uint8_t bit = HookBit(trigger, static_cast<int>(event));
  // Index loop: a hook may add components to the object.
  for (size_t k = 0; k < go.components().size(); ++k) {
    if (!go.activeInHierarchy() || go.destroyed()) break;
    Component* c = go.components()[k].get();
    if (!c->awoken() || (c->emptyContactHooks() & bit)) continue;
    switch (event) {
      case Event::Enter:
        trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(collision);
        break;
      case Event::Stay:
        trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(collision);
        break;
      case Event::Exit:
        trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(collision);
        break;
    }
    // A default hook that was called is known to be empty from now on.
    if (c->emptyContactHooks() & bit) go.ContactHooksChanged();
  }
}

void Physics2D::DeliverToSide(Collider2D& ours, Collider2D& other, const ContactPair& pair, bool oursIsA, Event event,
                              const b2WorldManifold& manifold, int points) {
  GameObject& go = ours.gameObject();
  Rigidbody2D* rb = ours.attachedRigidbody();
  GameObject* rbObject = rb && &rb->gameObject() != &go ? &rb->gameObject() : nullptr;
  const bool goLive = go.activeInHierarchy() && !go.destroyed();
  const bool rbLive = rbObject && rbObject->activeInHierarchy() && !rbObject->destroyed();
  if (!goLive && !rbLive) return;

  Collision2D collision;
  if (!pair.trigger) {
    collision.collider = &other;
    collision.otherCollider = &ours;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    if (event == Event::Enter)
      collision.relativeVelocity = oursIsA ? pair.enterRelativeVelocity : -pair.enterRelativeVelocity;
    else
      collision.relativeVelocity = VelocityOf(other) - VelocityOf(ours);
    if (points > 0 && pair.contact) {
      // Box2D's normal points from its fixture A to fixture B; ours must point towards us.
      bool oursIsFixtureA = Collider2D::FromFixture(pair.contact->GetFixtureA()) == &ours;
      Vec2 normal =
          oursIsFixtureA ? Vec2{-manifold.normal.x, -manifold.normal.y} : Vec2{manifold.normal.x, manifold.normal.y};
      collision.contactCount = points;
      for (int k = 0; k < points; ++k) collision.contacts[k] = {{manifold.points[k].x, manifold.points[k].y}, normal};
    }
  }
  if (goLive) CallHooks(go, other, collision, pair.trigger, event);
  if (rbObject && rbObject->activeInHierarchy() && !rbObject->destroyed())
    CallHooks(*rbObject, other, collision, pair.trigger, event);
}

}  // namespace engine

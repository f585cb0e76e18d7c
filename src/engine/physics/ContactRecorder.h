// Box2D's contact listener and filter for Physics2D: decides which layers meet and records
// contact begin and end into the pair table. It never calls game code.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ContactPair.h"

namespace engine {

class ContactRecorder : public b2ContactListener, public b2ContactFilter {
 public:
  /// matrix[n] is the mask of layers that layer n collides with.
  explicit ContactRecorder(const std::uint32_t* matrix);

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  /// Lets a moving box on one of the joint-sliding layers slide over a joint of level surfaces:
  /// a sideways push from the top corner of a static or kinematic box whose top is level with
  /// the mover's underside (two pieces of ground laid edge to edge or overlapping) is dropped
  /// for this step. Box-on-box contact otherwise catches on such corners now and then and stops
  /// a body running over flat ground. A corner higher than kLevelJoint above the underside
  /// still blocks.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  static constexpr float kLevelJoint = 0.01f;
  /// The layers whose moving bodies slide over level joints (none until set).
  void SetJointSlidingLayers(std::uint32_t mask) { m_jointSliding = mask; }

  /// While set, ended contacts are taken as a rebuild of the same contact (a shape or body
  /// type changed): if the pair touches again before delivery it stays, with no Exit/Enter.
  void SetRebuilding(bool rebuilding) { m_rebuilding = rebuilding; }

  /// A pair that Box2D does not track was found overlapping in the step numbered stamp.
  void Touch(b2Fixture* fixtureA, b2Fixture* fixtureB, std::uint32_t stamp);
  /// Pairs of that kind not found in the step numbered stamp have ended.
  void EndUnseen(std::uint32_t stamp);
  /// Pairs of that kind with this collider end now (its body is switched off or it leaves).
  void EndManual(const Collider2D* collider);

  std::vector<ContactPair>& pairs() { return m_pairs; }
  const std::vector<ContactPair>& pairs() const { return m_pairs; }
  /// Removes dead pairs and pairs that ended after their Exit was delivered.
  void Sweep();

 private:
  ContactPair* Find(const Collider2D* a, const Collider2D* b);
  ContactPair& FindOrAdd(b2Fixture* fa, b2Fixture* fb);

  const std::uint32_t* m_matrix;
  std::vector<ContactPair> m_pairs;
  bool m_rebuilding = false;
  std::uint32_t m_jointSliding = 0;
};

}  // namespace engine

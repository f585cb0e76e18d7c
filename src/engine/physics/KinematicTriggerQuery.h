// Box2D query callback that finds, for one fixture of a kinematic body, the pairs Box2D never
// tracks: static and kinematic fixtures it overlaps where at least one side is a trigger.
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

#include "engine/physics/BoxesApart.h"
#include "engine/physics/ContactRecorder.h"

namespace engine {

class KinematicTriggerQuery : public b2QueryCallback {
 public:
  /// box: the fixture's own bounding box where it is now.
  KinematicTriggerQuery(b2Fixture* fixture, const b2AABB& box, ContactRecorder& recorder, std::uint32_t stamp)
      : m_fixture(fixture), m_box(box), m_recorder(recorder), m_stamp(stamp) {}

  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = m_fixture->GetBody();
    b2Body* otherBody = other->GetBody();
    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;  // Box2D's own
    // Solid against solid: nothing. Two kinematic bodies find each other twice; the pair is
    // one entry, in the order of the body that found it first.
    if (!m_fixture->IsSensor() && !other->IsSensor()) return true;
    if (!m_recorder.ShouldCollide(m_fixture, other)) return true;
    b2AABB otherBox;
    other->GetShape()->ComputeAABB(&otherBox, otherBody->GetTransform(), 0);
    if (BoxesApart(m_box, otherBox)) return true;
    if (!b2TestOverlap(m_fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(), otherBody->GetTransform()))
      return true;
    m_recorder.Touch(m_fixture, other, m_stamp);
    return true;
  }

 private:
  b2Fixture* m_fixture;
  b2AABB m_box;
  ContactRecorder& m_recorder;
  std::uint32_t m_stamp;
};

}  // namespace engine

// Box2D ray-cast callback that keeps the closest collider passing the filter (Physics2D::Raycast).
#pragma once

#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class ClosestRayQuery : public b2RayCastCallback {
 public:
  explicit ClosestRayQuery(QueryFilter filter) : m_filter(filter) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = m_filter.Accept(fixture);
    if (!c) return -1.0f;  // ignore it and go on
    m_hit.collider = c;
    m_hit.point = {point.x, point.y};
    m_hit.normal = {normal.x, normal.y};
    m_hit.fraction = fraction;
    return fraction;  // clip the ray: only closer hits are reported from now on
  }
  const RaycastHit2D& hit() const { return m_hit; }

 private:
  QueryFilter m_filter;
  RaycastHit2D m_hit;
};

}  // namespace engine

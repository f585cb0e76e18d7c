// Box2D query callback that finds the first collider containing a point (Physics2D::OverlapPoint).
#pragma once

#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/QueryFilter.h"

namespace engine {

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, QueryFilter filter) : m_point(point), m_filter(filter) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = m_filter.Accept(fixture);
    if (!c || !fixture->TestPoint(m_point)) return true;
    m_found = c;
    return false;
  }
  Collider2D* found() const { return m_found; }

 private:
  b2Vec2 m_point;
  QueryFilter m_filter;
  Collider2D* m_found = nullptr;
};

}  // namespace engine

// Box2D query callback that collects the colliders whose shapes overlap a query shape into the
// caller's buffer (Physics2D::OverlapCircle, OverlapBox).
#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include <span>

#include "engine/physics/BoxesApart.h"
#include "engine/physics/QueryFilter.h"

namespace engine {

class OverlapQuery : public b2QueryCallback {
 public:
  /// box: the query shape's own bounding box.
  OverlapQuery(const b2Shape& shape, const b2Transform& xf, const b2AABB& box, std::span<Collider2D*> out,
               QueryFilter filter)
      : m_shape(shape), m_xf(xf), m_box(box), m_out(out), m_filter(filter) {}

  /// Stops the search once the buffer is full.
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = m_filter.Accept(fixture);
    if (!c) return true;
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, xf, 0);
    if (BoxesApart(m_box, box)) return true;
    if (!b2TestOverlap(&m_shape, 0, fixture->GetShape(), 0, m_xf, xf)) return true;
    m_out[m_count++] = c;
    return m_count < m_out.size();
  }
  int count() const { return static_cast<int>(m_count); }

 private:
  const b2Shape& m_shape;
  b2Transform m_xf;
  b2AABB m_box;
  std::span<Collider2D*> m_out;
  QueryFilter m_filter;
  size_t m_count = 0;
};

}  // namespace engine

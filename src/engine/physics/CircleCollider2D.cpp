/*
 * Turns the stored radius, read from a template or set at run time, into the Box2D circle that the
 * base class asks for whenever it makes a fixture.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/assets/Fields.h"

namespace engine {
namespace {
constexpr float kMinRadius = 0.0005f;
}  // namespace

void CircleCollider2D::Deserialize(const Fields& fields) {
  Collider2D::Deserialize(fields);
  float r = m_radius;
  if (fields.Get("radius", r) && CheckNonNegative(fields, "radius", r)) m_radius = r;
}

void CircleCollider2D::SetRadius(float radius) {
  m_radius = std::max(radius, 0.0f);
  GeometryChanged();
}

const b2Shape& CircleCollider2D::BuildShape(const ColliderFrame& frame) const {
  // A circle cannot stretch, so radius 0.5 at scale (2, 3) becomes 1.5.
  m_shape.m_radius = std::max(m_radius * std::max(frame.scale.x, frame.scale.y), kMinRadius);
  m_shape.m_p.Set(frame.center.x, frame.center.y);
  return m_shape;
}

}  // namespace engine

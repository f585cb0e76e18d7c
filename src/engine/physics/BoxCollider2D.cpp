#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/assets/Fields.h"

namespace engine {
namespace {
// Box2D needs a little area to work with; a box of zero size becomes this thin.
constexpr float kMinHalfExtent = 0.0005f;
}  // namespace

void BoxCollider2D::Deserialize(const Fields& fields) {
  Collider2D::Deserialize(fields);
  Vec2 s = m_size;
  if (fields.Get("size", s)) {
    if (s.x >= 0.0f && s.y >= 0.0f)
      m_size = s;
    else
      fields.Error("size", "width and height must be 0 or more");
  }
}

void BoxCollider2D::SetSize(Vec2 size) {
  m_size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  GeometryChanged();
}

const b2Shape& BoxCollider2D::BuildShape(const ColliderFrame& frame) const {
  float hx = std::max(m_size.x * frame.scale.x * 0.5f, kMinHalfExtent);
  float hy = std::max(m_size.y * frame.scale.y * 0.5f, kMinHalfExtent);
  m_shape.SetAsBox(hx, hy, {frame.center.x, frame.center.y}, frame.angle);
  return m_shape;
}

}  // namespace engine

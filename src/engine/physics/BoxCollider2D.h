// A rectangular collider.
#pragma once

#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Collider2D.h"

namespace engine {

/// Template fields: those of Collider2D and "size" [w, h] in object units (default [1, 1]),
/// multiplied by the object's scale.
class BoxCollider2D : public Collider2D {
 public:
  void Deserialize(const Fields& fields) override;

  Vec2 size() const { return m_size; }
  /// Negative sizes are taken as 0.
  void SetSize(Vec2 size);

 protected:
  const b2Shape& BuildShape(const ColliderFrame& frame) const override;

 private:
  Vec2 m_size{1.0f, 1.0f};
  mutable b2PolygonShape m_shape;
};

}  // namespace engine

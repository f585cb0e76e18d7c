// A circular collider.
#pragma once

#include <box2d/b2_circle_shape.h>

#include "engine/physics/Collider2D.h"

namespace engine {

/// Template fields: those of Collider2D and "radius" in object units (default 0.5), multiplied
/// by the larger of the object's scale factors.
class CircleCollider2D : public Collider2D {
 public:
  void Deserialize(const Fields& fields) override;

  float radius() const { return m_radius; }
  /// Negative radii are taken as 0.
  void SetRadius(float radius);

 protected:
  const b2Shape& BuildShape(const ColliderFrame& frame) const override;

 private:
  float m_radius = 0.5f;
  mutable b2CircleShape m_shape;
};

}  // namespace engine

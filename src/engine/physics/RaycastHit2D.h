// The result of Physics2D::Raycast: the first collider the ray meets, or nothing.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  /// The collider hit; null when the ray met nothing.
  Collider2D* collider = nullptr;
  /// World position where the ray meets the collider's surface.
  Vec2 point;
  /// Unit surface normal at point.
  Vec2 normal;
  /// Distance from the ray's origin to point, in world units.
  float distance = 0.0f;
  /// distance as a fraction of the ray's length (0..1).
  float fraction = 0.0f;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine

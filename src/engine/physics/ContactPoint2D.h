// One point of a collision contact, as handed to the collision hooks.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ContactPoint2D {
  /// World position of the contact.
  Vec2 point;
  /// Unit surface normal at the point, pointing from the other collider towards ours (a body
  /// resting on the ground sees (0, 1)).
  Vec2 normal;
};

}  // namespace engine

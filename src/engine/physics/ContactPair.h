// One pair of colliders that touch or touched, as the physics keeps it between steps.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class b2Contact;

namespace engine {

class Collider2D;

struct ContactPair {
  /// The two colliders, in the order Box2D first reported them (deterministic, so hooks run
  /// in the same order every run); both null once the pair is dead and waiting to be swept.
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  ObjectId idA;
  ObjectId idB;
  /// Box2D's contact while touching; null otherwise.
  b2Contact* contact = nullptr;
  /// b's velocity minus a's when the contact began.
  Vec2 enterRelativeVelocity;
  /// Touching now, as far as Box2D has said.
  bool touching = false;
  /// Enter has been delivered.
  bool entered = false;
  /// The contact really ended (not only rebuilt) since the last delivery.
  bool ended = false;
  /// Either side is a trigger: trigger hooks, not collision hooks.
  bool trigger = false;
  /// Found by the physics' own overlap pass (a pair Box2D does not track, such as a kinematic
  /// body against a static trigger); seen is the step that last found it touching.
  bool manual = false;
  std::uint32_t seen = 0;

  bool dead() const { return a == nullptr; }
};

}  // namespace engine

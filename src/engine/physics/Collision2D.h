// What a collision hook (OnCollisionEnter2D/Stay/Exit) is told about the contact.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

/// Valid only for the duration of the hook; keep the ObjectId of gameObject, not the pointers.
struct Collision2D {
  /// The other collider.
  Collider2D* collider = nullptr;
  /// Our collider (the one on the receiving side).
  Collider2D* otherCollider = nullptr;
  /// The other collider's rigid body; null for a collider without one.
  Rigidbody2D* rigidbody = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// The other body's velocity minus ours, in world units per second. On Enter it is taken
  /// when the contact began, before the solver separated the bodies.
  Vec2 relativeVelocity;
  /// Points in contacts; 0 on Exit.
  int contactCount = 0;
  ContactPoint2D contacts[2];
};

}  // namespace engine

// A 2D rigid body: puts its object, and the colliders on it and below it, under the physics
// simulation (gravity, forces, collisions).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/RigidbodyType2D.h"

class b2Body;
struct b2BodyDef;

namespace engine {

class Physics2D;
class Collider2D;

/// Template fields: "bodyType" ("Dynamic", "Kinematic", "Static"), "mass" (kg, > 0),
/// "gravityScale", "freezeRotation", "linearDrag", "angularDrag", "bullet" (continuous
/// collision against other moving bodies; costly, for small fast bodies only), "interpolate"
/// (smooth drawing between physics states; when not given: on for dynamic bodies, off for
/// kinematic ones), "simulated".
///
/// The body exists while the component is awoken; deactivating the object disables it (its
/// contacts end) and reactivating enables it again at the object's current placement. Every
/// setter may be called at any time outside a physics step, before or after the body exists.
class Rigidbody2D : public Component, private TransformWatcher {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  void Deserialize(const Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RigidbodyType2D bodyType() const { return m_bodyType; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
  /// true: Kinematic; false: Dynamic.
  void SetKinematic(bool kinematic);

  /// World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Force: continuous force for the next physics step; Impulse: immediate change of momentum.
  /// Only dynamic bodies react. Forces added during a step's hooks act in that step's
  /// simulation and are then cleared.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  /// Kilograms; values <= 0 are refused.
  float mass() const { return m_mass; }
  void SetMass(float mass);
  float gravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);
  float linearDrag() const { return m_linearDrag; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool freeze);
  bool bullet() const { return m_bullet; }
  void SetBullet(bool bullet);
  /// The setting, or its default for the body type when it was never set.
  bool interpolate() const { return m_interpolateSet ? m_interpolate : m_bodyType == RigidbodyType2D::Dynamic; }
  void SetInterpolate(bool interpolate);

  /// A body that is not simulated takes no part in physics (no contacts, not found by
  /// queries) although its object stays active.
  bool simulated() const { return m_simulated; }
  void SetSimulated(bool simulated);

  /// The body's position in the last physics state (the object's position when the body was
  /// moved by code since, until the next step takes it over).
  Vec2 position() const;
  /// Body rotation in degrees.
  float rotation() const;
  /// Moves a kinematic (or dynamic) body so that it reaches this world position at the end of
  /// the next physics step, pushing what is in the way; the body's own velocity is kept.
  void MovePosition(Vec2 position);
  /// Turns the body to this rotation (degrees) at once, its object with it; the body's own
  /// angular velocity is kept.
  void MoveRotation(float degrees);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void Sleep();
  void WakeUp();

  /// Drawing position between the last two physics states; alpha is the World's
  /// interpolation alpha (0 = previous state, 1 = latest).
  Vec2 InterpolatedPosition(float alpha) const;
  /// Whether drawing should use InterpolatedPosition: interpolate is on, the body exists, is
  /// simulated and is not static.
  bool interpolates() const;

  /// The Box2D body; null while the component is not awoken or when the world has no physics.
  b2Body* body() const { return m_body; }

 private:
  friend class Physics2D;
  friend class Collider2D;

  /// Creates the body now if it does not exist yet (colliders call this when they wake
  /// before their rigid body). Does nothing while the body is put away.
  void EnsureBody();
  /// Its object moved: the next sync looks at the body.
  void TransformChanged() override;
  void DestroyBody();
  b2BodyDef MakeDef() const;
  /// Switched off, the body leaves Box2D altogether (a disabled body is still walked by every
  /// step): its state is kept here and its colliders wait without shapes until Restore builds
  /// body and shapes again as they were.
  void PutAway();
  void Restore();
  /// A collider whose shape sits on this body while it is put away.
  void ParkCollider(Collider2D& collider);
  void UnparkCollider(Collider2D& collider);
  /// Recomputes mass, inertia and the Box2D type after a change of fixtures or settings.
  void ApplyMass();
  void ApplyType();
  void UpdateEnabled();
  bool WantsEnabled() const;
  /// A kinematic body whose colliders are all triggers is simulated as a weightless dynamic
  /// body so that it meets static colliders too (collector areas, start triggers).
  bool SimulateAsSensorCarrier() const;

  Physics2D* m_physics = nullptr;
  b2Body* m_body = nullptr;
  RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
  float m_mass = 1.0f;
  float m_gravityScale = 1.0f;
  float m_linearDrag = 0.0f;
  float m_angularDrag = 0.05f;
  bool m_freezeRotation = false;
  bool m_bullet = false;
  bool m_interpolate = true;
  bool m_interpolateSet = false;
  bool m_simulated = true;
  // Velocities set before the body exists.
  Vec2 m_velocity;
  float m_angularVelocity = 0.0f;

  // Values the physics last wrote to or read from the transform, to spot moves made by code.
  Vec2 m_syncedPosition;
  float m_syncedRotation = 0.0f;
  // Interpolation states.
  Vec2 m_previousPosition;
  Vec2 m_currentPosition;
  // Set by the write-back after a step, with the body's angle (radians) it wrote; cleared when
  // anything may have moved the object or the body since (a sync's look, a teleport, a new
  // body). While set and the body is where it was written back from, the object already holds
  // exactly what a write-back would give it.
  bool m_writtenBack = false;
  float m_writtenBackAngle = 0.0f;
  // MovePosition target for the next step.
  bool m_hasMoveTarget = false;
  Vec2 m_moveTarget;
  Vec2 m_velocityBeforeMove;
  int m_index = -1;  // slot in the physics' body list

  // While put away: the body's state, and its colliders in the order their shapes were made.
  bool m_putAway = false;
  bool m_awakeWhileAway = false;
  Vec2 m_positionWhileAway;
  float m_angleWhileAway = 0.0f;
  std::vector<Collider2D*> m_parked;
};

}  // namespace engine

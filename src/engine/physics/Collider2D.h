// Base of the 2D collider shapes: a solid or trigger shape on the rigid body of its object (or
// of the nearest parent with one), or on a static body of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2D;
class Rigidbody2D;

/// Where a shape sits in the frame of its body: centre and angle (radians) relative to the
/// body, and the absolute object scale its size is multiplied by.
struct ColliderFrame {
  Vec2 center;
  float angle = 0.0f;
  Vec2 scale{1.0f, 1.0f};
};

/// Template fields: "isTrigger", "offset" [x, y] (object space: scaled and mirrored with the
/// object), "friction" (>= 0, default 0.4), "bounciness" (>= 0, default 0).
///
/// Triggers report OnTriggerEnter2D/Stay/Exit and push nothing; solid colliders report
/// OnCollisionEnter2D/Stay/Exit. The shape exists while the component is awoken and enabled
/// on an active object. Changing the object's scale, mirroring, layer or parent, or moving a
/// collider that sits below its rigid body, is picked up at the next physics step.
class Collider2D : public Component, private TransformWatcher {
 public:
  ~Collider2D() override;

  void Deserialize(const Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isTrigger() const { return m_isTrigger; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return m_offset; }
  void SetOffset(Vec2 offset);
  float friction() const { return m_friction; }
  void SetFriction(float friction);
  float bounciness() const { return m_bounciness; }
  void SetBounciness(float bounciness);

  /// The Rigidbody2D on this object or the nearest parent; null if there is none.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space bounding box of the shape (where physics has it; where the transform puts it
  /// while the shape does not exist).
  Rect bounds() const;
  /// Whether a world point lies inside the shape. False while the shape does not exist.
  bool OverlapPoint(Vec2 point) const;

  b2Fixture* fixture() const { return m_fixture; }
  /// The collider a Box2D fixture belongs to.
  static Collider2D* FromFixture(const b2Fixture* fixture);

 protected:
  /// Writes the shape, placed by frame, into (mutable) storage the collider owns and returns
  /// it. Box2D copies it; the storage only has to live until the next call.
  virtual const b2Shape& BuildShape(const ColliderFrame& frame) const = 0;
  /// The shape's own geometry (size, radius) changed.
  void GeometryChanged();

  /// Reports a negative value in a template; returns whether the value may be used.
  static bool CheckNonNegative(const Fields& fields, const char* key, float value);

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class ContactRecorder;

  /// Its object moved or changed layer: the next sync looks at the shape.
  void TransformChanged() override;
  void CreateFixture();
  /// Builds the shape from the current frame and adds it to `body` as this collider's fixture.
  void AddFixtureTo(b2Body& body);
  /// Takes the fixture away: with its own body, the body goes too.
  void RemoveFixture();
  /// Removes the shape (and its own body); its touching contacts end.
  void DestroyFixture();
  /// Rebuilds the shape on the body it sits on, keeping the body.
  void RebuildFixture();
  /// Moves the shape from its own static body to a rigid body created after it.
  void AttachTo(Rigidbody2D& rigidbody);
  /// The rigid body took its fixtures away (it is being destroyed).
  void FixtureLost();
  /// The object was moved under another parent: the shape moves to the body that is now
  /// nearest above it (or to a static body of its own).
  void ParentChanged();
  ColliderFrame ComputeFrame() const;
  ColliderFrame ComputeWorldFrame() const;
  bool FrameChanged() const;
  void UpdateOwnBodyEnabled();
  void SyncOwnBody();

  Physics2D* m_physics = nullptr;
  b2Fixture* m_fixture = nullptr;
  b2Body* m_ownBody = nullptr;         // the static body of a collider without a rigid body
  Rigidbody2D* m_rigidbody = nullptr;  // the rigid body the fixture sits on
  bool m_isTrigger = false;
  Vec2 m_offset;
  float m_friction = 0.4f;
  float m_bounciness = 0.0f;
  int m_layer = 0;  // the layer the filter last saw
  ColliderFrame m_frame;
  // What m_frame was worked out from when the shape sits on its body's own object: there only
  // these place it, so while they stay the same the frame does too.
  bool m_frameOnOwnObject = false;
  bool m_frameMirror = false;
  Vec2 m_frameScale;
  Vec2 m_frameOffset;
  Vec2 m_syncedPosition;
  float m_syncedRotation = 0.0f;
  const Transform* m_parentSeen = nullptr;  // the parent when the shape was placed on its body
  bool m_lostFixture = false;               // its rigid body was destroyed under it
  bool m_parked = false;                    // waits without a shape for its put-away rigid body
  int m_index = -1;                         // slot in the physics' collider list
  // The contact hooks wanted by this collider's object and its rigid body's object, as worked
  // out at that hook count for that rigid body (delivery asks for every pair every step).
  std::uint64_t m_hooksEpoch = 0;
  const Rigidbody2D* m_hooksRigidbody = nullptr;
  std::uint8_t m_hooksWanted = 0;
};

}  // namespace engine

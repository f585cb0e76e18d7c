// Moves the camera after its target horizontally, looking a little ahead in the direction of
// motion, with its height held in a narrow band and a critically damped ease.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

/// On the camera's object. Template fields: "target" (name of the object to follow, looked
/// up at start when no one has set `target`), "damping" (smoothing time, s), "lookAheadFactor"
/// (world units), "lookAheadReturnSpeed" (world units per second), "lookAheadMoveThreshold"
/// (world units per frame, strictly exceeded to count as moving).
///
/// The target is followed where it is drawn: when it rides on an interpolated rigid body the
/// interpolated position is used, so the followed object does not judder against the view.
class CameraFollow : public engine::Component {
 public:
  static constexpr float kMinY = 0.0f;
  static constexpr float kMaxY = 0.1f;

  static inline CameraFollow* instance = nullptr;
  static inline bool m_isCameraActive = true;

  engine::Transform* target = nullptr;
  float damping = 1.0f;
  float lookAheadFactor = 3.0f;
  float lookAheadReturnSpeed = 0.5f;
  float lookAheadMoveThreshold = 0.1f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// After the frame's movement, before the camera's own shake update.
  void LateUpdate() override;
  int ExecutionOrder() const override { return 9000; }

  /// Starts or stops following; while stopped the camera stays where it is.
  static void SetCameraActive(bool on);
  /// Sets whether the next step jumps straight to the goal, then runs one step at once.
  static void ForceUpdate(bool now);

  /// One follow step over dt seconds (the per-frame call uses the frame's time).
  void FollowStep(float dt, bool interpolated);
  engine::Vec2 lookAheadPos() const { return m_LookAheadPos; }
  engine::Vec2 currentVelocity() const { return m_CurrentVelocity; }

 private:
  void FindTarget();
  engine::Vec2 TargetPosition(bool interpolated) const;

  std::string m_targetName;
  float m_OffsetZ = 0.0f;
  engine::Vec2 m_LastTargetPosition;
  engine::Vec2 m_CurrentVelocity;
  engine::Vec2 m_LookAheadPos;
  bool m_updateNow = false;
  bool m_started = false;
};

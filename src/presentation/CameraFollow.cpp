/*
 * Makes the camera follow one target through a smoothed step that runs late in the frame or on
 * demand. LateUpdate and the static ForceUpdate both end in FollowStep, which finds the target,
 * shifts the goal ahead of its motion, clamps the height and then eases or jumps there.
 * Look-ahead, smoothing velocity and last target position carry over from step to step.
 */
#include "presentation/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"

void CameraFollow::Deserialize(const engine::Fields& fields) {
  fields.Get("target", m_targetName);
  fields.Get("damping", damping);
  fields.Get("lookAheadFactor", lookAheadFactor);
  fields.Get("lookAheadReturnSpeed", lookAheadReturnSpeed);
  fields.Get("lookAheadMoveThreshold", lookAheadMoveThreshold);
}

void CameraFollow::Awake() {
  // The first camera to wake keeps the slot; OnDestroy clears it only for that same camera, so
  // destroying another one leaves ForceUpdate working.
  if (!instance) instance = this;
}

void CameraFollow::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Called again by each active step, so a target that did not exist at Start is picked up once it
// appears; one already set is never replaced.
void CameraFollow::FindTarget() {
  if (target || m_targetName.empty()) return;
  if (engine::GameObject* go = world().FindIncludingInactive(m_targetName)) target = &go->transform();
}

void CameraFollow::Start() {
  FindTarget();
  if (target) m_LastTargetPosition = target->position();
  m_OffsetZ = 0.0f;  // a 2D view: the camera and its target share one plane
  transform().SetParent(nullptr, true);
  m_started = true;
}

engine::Vec2 CameraFollow::TargetPosition(bool interpolated) const {
  const engine::Vec2 p = target->position();
  if (!interpolated) return p;
  // Where the body carrying the target is drawn this frame, between its last two states.
  for (const engine::Transform* t = target; t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<engine::Rigidbody2D>()) {
      // The nearest body up the parent chain decides; one that does not interpolate ends the
      // search with the plain position.
      if (!rb->interpolates()) return p;
      const engine::Vec2 offset = rb->InterpolatedPosition(world().interpolationAlpha()) - rb->transform().position();
      // A body moved by code this frame has no meaningful previous state.
      return offset.SqrLength() < 1.0f ? p + offset : p;
    }
  return p;
}

void CameraFollow::FollowStep(float dt, bool interpolated) {
  if (!m_isCameraActive) return;
  FindTarget();
  if (!target) return;
  const engine::Vec2 tp = TargetPosition(interpolated);
  const float dx = tp.x - m_LastTargetPosition.x;
  if (std::fabs(dx) > lookAheadMoveThreshold) {
    m_LookAheadPos = {lookAheadFactor * engine::mathf::Sign(dx), 0.0f};
  } else {
    const float len = m_LookAheadPos.Length();
    const float step = lookAheadReturnSpeed * dt;
    // Shrinks the look-ahead without changing its direction: at 0.5 units per second and dt 0.02
    // each step removes 0.01, so 3 units take 6 seconds. The first branch also catches length 0,
    // which would otherwise be divided by.
    m_LookAheadPos = len <= step ? engine::Vec2{} : m_LookAheadPos * ((len - step) / len);
  }
  engine::Vec2 goal = tp + m_LookAheadPos;
  goal.y = std::clamp(goal.y, kMinY, kMaxY);
  const engine::Vec2 cam = transform().position();
  const engine::Vec2 eased{engine::mathf::SmoothDamp(cam.x, goal.x, m_CurrentVelocity.x, damping, dt),
                           engine::mathf::SmoothDamp(cam.y, goal.y, m_CurrentVelocity.y, damping, dt)};
  if (m_updateNow) {
    // One-shot: the jump is used up here, so a request made while following is off waits for the
    // next active step.
    m_updateNow = false;
    transform().SetPosition(goal);
  } else {
    transform().SetPosition(eased);
  }
  m_LastTargetPosition = tp;
}

void CameraFollow::LateUpdate() { FollowStep(engine::Time::deltaTime, true); }

void CameraFollow::SetCameraActive(bool on) { m_isCameraActive = on; }

void CameraFollow::ForceUpdate(bool now) {
  if (!instance) return;
  instance->m_updateNow = now;
  instance->FollowStep(engine::Time::deltaTime, false);
}

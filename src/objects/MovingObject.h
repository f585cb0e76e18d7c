// The moving base: once the ninja's body touches one of its triggers, its rigid body travels to
// an end point (and back, when it ping-pongs) on the physics step.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/SerializedEasing.h"
#include "engine/tween/TweenHandle.h"
#include "level/LevelItem.h"

/// Template fields: "loopCount" (default 1), "duration" (seconds, default 1), "delay" (seconds,
/// default 0), "pingPongLoop" (default true), "easingType" ({"easingFunction", "easingType"}),
/// the child paths "endPoint", "startTrigger" (a BoxCollider2D) and "body" (the moved rigid
/// body, "" for this object), "endx"/"endy" (the end point's local position), "trigw". Section
/// keys: "endx", "endy", "loop", "duration", "delay", "trigw", "looptype".
class MovingObject : public LevelItem {
 public:
  engine::SceneRef<engine::Transform> endPoint{this, "endPoint", "EndPoint"};
  int loopCount = 1;
  float duration = 1.0f;
  float delay = 0.0f;
  bool pingPongLoop = true;
  engine::SceneRef<engine::BoxCollider2D> startTrigger{this, "startTrigger"};
  engine::SerializedEasing easingType;
  engine::SceneRef<engine::Rigidbody2D> m_rigidbody{this, "body"};
  engine::TweenHandle m_tween;
  bool movedThisSpawn = false;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::GameObject& Save(SectionItemWriter& document) override;
  void Load(const SectionItemReader& document, engine::Vec2 offset) override;
  /// After the base placement: the path may be travelled again.
  void OnSpawn(std::span<LevelItem* const> items) override;
  /// After the base removal: the tween stops, so a recycled object never moves on.
  void OnDespawn() override;

  /// Starts (or restarts) the path towards the end point's current world position. A one-way
  /// mover that has already moved since its placement does nothing.
  void StartMovement();
  bool TweenRunning() const { return m_tween.IsActive(); }

 private:
  void SetTriggerWidth(float width);
  void SetEnd(engine::Vec2 local);
  float m_pendingTriggerWidth = -1.0f;
  bool m_hasPendingEnd = false;
  engine::Vec2 m_pendingEnd{};
};

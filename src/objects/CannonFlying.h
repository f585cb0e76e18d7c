// The flying cannon: a moving object that, once the ninja's body touches it, travels its path
// and drops a ball every fireDelay seconds.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "objects/MovingObject.h"
#include "presentation/HXSpriteAnimator.h"

namespace engine {}

/// Template fields (besides MovingObject's): "fireDelay" (seconds, default 3), the child paths
/// "cannonAnimator" ("" here), "fireAnimator", "cannonFirePosition". Section keys: the moving
/// object's, then "fireDelay".
class CannonFlying : public MovingObject {
 public:
  engine::SceneRef<HXSpriteAnimator> m_cannonAnimator{this, "cannonAnimator"};
  engine::SceneRef<HXSpriteAnimator> m_fireAnimator{this, "fireAnimator", "Fire"};
  engine::SceneRef<engine::Transform> m_cannonFirePosition{this, "cannonFirePosition", "FirePoint"};
  float fireDelay = 3.0f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::GameObject& Save(SectionItemWriter& document) override;
  void Load(const SectionItemReader& document, engine::Vec2 offset) override;
  void OnSpawn(std::span<LevelItem* const> items) override;
  void OnDespawn() override;

  /// Starts the firing routine unless it runs.
  void FireCannon();
  bool firing() const { return m_fireRoutine != 0; }

 private:
  engine::Routine FireRoutine();
  engine::RoutineId m_fireRoutine = 0;
};

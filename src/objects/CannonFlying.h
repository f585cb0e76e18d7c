// The flying cannon: a moving object that, once the ninja's body touches it, travels its path
// and drops a ball every fireDelay seconds.
#pragma once

#include <string>

#include "objects/MovingObject.h"

namespace engine {
class Transform;
}
class HXSpriteAnimator;

/// Template fields (besides MovingObject's): "fireDelay" (seconds, default 3), the child paths
/// "cannonAnimator" ("" here), "fireAnimator", "cannonFirePosition". Section keys: the moving
/// object's, then "fireDelay".
class CannonFlying : public MovingObject {
 public:
  HXSpriteAnimator* m_cannonAnimator = nullptr;
  HXSpriteAnimator* m_fireAnimator = nullptr;
  engine::Transform* m_cannonFirePosition = nullptr;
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
  std::string m_cannonAnimatorPath;
  std::string m_fireAnimatorPath = "Fire";
  std::string m_firePositionPath = "FirePoint";
};

// The flying cannon: a moving object that, once the ninja's body touches it, travels its path
// and drops a ball every fireDelay seconds.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "objects/CannonGun.h"
#include "objects/MovingObject.h"

/// Template fields (besides MovingObject's): "fireDelay" (seconds, default 3), the child paths
/// "cannonAnimator" ("" here), "fireAnimator", "cannonFirePosition". Section keys: the moving
/// object's, then "fireDelay".
class CannonFlying : public CannonGun<MovingObject> {
 public:
  float fireDelay = 3.0f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::GameObject& Save(SectionItemWriter& document) override;
  void Load(const SectionItemReader& document, engine::Vec2 offset) override;
  void OnSpawn(std::span<LevelItem* const> items) override;
  void OnDespawn() override;

 private:
  engine::Routine FireRoutine() override;
};

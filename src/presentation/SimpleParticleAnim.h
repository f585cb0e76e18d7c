// A flip-book effect that plays once and then returns itself to the object pool (shuriken hits).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields: "animName"; "animator" (child path, "" for this object).
class SimpleParticleAnim : public engine::Component {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string animName;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDisable() override;
  /// Plays animName once and schedules Despawn after the animation's length (game time).
  void PlayEffect();
  /// Returns this object to the object pool.
  void Despawn();

 private:
  engine::Routine DespawnAfter(float seconds);
  engine::RoutineId m_despawnRoutine = 0;
};

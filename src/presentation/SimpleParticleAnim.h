// A flip-book effect that plays once and then returns itself to the object pool (shuriken hits).
#pragma once

#include <string>

#include "engine/core/Component.h"

class HXSpriteAnimator;

/// Template fields: "animName"; "animator" (child path, "" for this object).
class SimpleParticleAnim : public engine::Component {
 public:
  HXSpriteAnimator* m_animator = nullptr;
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
  std::string m_animatorPath;
  engine::RoutineId m_despawnRoutine = 0;
};

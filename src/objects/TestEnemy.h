// The simple enemy that never moves: killed only by a slide; shurikens bounce off it as off a
// wall; it is never counted as a kill.
#pragma once

#include <string>

#include "level/LevelItem.h"

class HXSpriteAnimator;

/// Template fields: "breakEffect", "animator" (child path, "" here).
class TestEnemy : public LevelItem {
 public:
  HXSpriteAnimator* m_animator = nullptr;
  std::string breakEffect;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Debris with a random force, back to the pool; no sound, no counter.
  void Die();

 private:
  std::string m_animatorPath;
};

// The simple enemy that never moves: killed only by a slide; shurikens bounce off it as off a
// wall; it is never counted as a kill.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "level/LevelItem.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields: "breakEffect", "animator" (child path, "" here).
class TestEnemy : public LevelItem {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string breakEffect;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Debris with a random force, back to the pool; no sound, no counter.
  void Die();

 private:
};

// A cannon ball: flies at a constant speed, hurts the ninja's damage trigger it touches and
// explodes there or on the layers it is told to explode on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "level/LevelItem.h"
#include "presentation/HXSpriteAnimator.h"

namespace engine {
class Rigidbody2D;
}

/// Template fields: "breakEffect" (a BlueExplosionEffect template), "explosionLayer" (layer
/// mask), "moveSpeed" (world units per second, default -0.25), "animator" (child path).
class CannonBall : public LevelItem {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string breakEffect;
  std::uint32_t explosionLayer = 0;
  float moveSpeed = -0.25f;
  engine::Vec2 vectorSpeed{};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// Launch: vertically (falling, turned by 90 degrees) or horizontally.
  void FireCannonBall(bool vert);
  /// Spawns `effectPrefab` here and starts its BlueExplosionEffect.
  void PlayBreakEffect(std::string_view effectPrefab);
  /// The explosion, then back to the pool.
  void Explode();

 private:
  engine::Rigidbody2D* m_rigidbody = nullptr;
};

// The thrown shuriken: flies straight to the right or homes on the nearest target ahead, kills
// enemies and breaks objects (they call back), and drops away harmless after a wall.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRef.h"
#include "presentation/HXSpriteAnimator.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

/// On the "Shuriken" template: layer 9, a trigger collider, a rigid body, an HXSpriteAnimator.
/// Template fields: "speed" (world units per second, default 2), "m_WallCollision" and
/// "heatSeekingStuff" (layer masks), "heatSeekingParticle" (template of a ShurikenTrail piece),
/// "heatSeekingMaxDist" (default 4), "animator" (child path, "" here). Pool instances are
/// re-armed by Fire.
class Shuriken : public engine::Component {
 public:
  /// Effect spawned where a shuriken hits something.
  static constexpr const char* kHitEffect = "Shuriken_Meets_Rock";
  static constexpr int kMaxTargets = 16;

  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  engine::Rigidbody2D* m_rigidbody = nullptr;
  float speed = 2.0f;
  std::uint32_t m_WallCollision = 0;
  std::uint32_t heatSeekingStuff = 0;
  std::string heatSeekingParticle;
  /// The shuriken can still hurt; cleared by a wall hit.
  bool weaponActive = true;
  float heatSeekingMaxDist = 4.0f;
  bool isHeatSeeking = false;
  engine::ObjectId m_heatTarget;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnMessage(std::string_view message) override;

  /// Launches it to the right at `speed`; seeking re-targets at every physics step.
  void Fire(bool heatSeeking);
  /// An enemy it killed: the hit effect, then back to the pool.
  void HitEnemy();
  /// An object it broke ("HitObject"): the same.
  void HitObject();
  /// A wall (its own contact, or "HitWall"): once, while still active, the hit effect and a
  /// sound; it stops spinning and falls back to the left under gravity, harmless.
  void HitWall();
  /// The nearest object at or ahead of the shuriken on the mask's layers within
  /// heatSeekingMaxDist; null when there is none (the first found wins a tie).
  engine::GameObject* FindClosestTargetWithLayer(std::uint32_t mask);

 private:
  void PlayHitEffect();
  std::array<engine::Collider2D*, kMaxTargets> m_targets{};
};

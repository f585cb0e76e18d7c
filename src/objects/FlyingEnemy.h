// The flying enemy: hangs still until the ninja's body touches it, then flies horizontally at a
// constant speed; killed by a shuriken, a slide or a dive attack.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/physics/BoxCollider2D.h"
#include "level/LevelItem.h"
#include "presentation/HXSpriteAnimator.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// Template fields: "moveSpeed" (world units per second, negative flies left, default -0.25),
/// "breakEffect", "goldEffect", the child paths "animator" and "startTrigger", "trigw". Section
/// keys: "speed", "trigw".
class FlyingEnemy : public LevelItem {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string breakEffect;
  std::string goldEffect;
  float moveSpeed = -0.25f;
  engine::SceneRef<engine::BoxCollider2D> startTrigger{this, "startTrigger"};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::GameObject& Save(SectionItemWriter& document) override;
  void Load(const SectionItemReader& document, engine::Vec2 offset) override;
  /// Stops; never attaches to a parent item.
  void OnSpawn(std::span<LevelItem* const> items) override;

  /// Death: a kill counted, debris and gold, a sound, back to the pool.
  void Die();

 private:
  void SetTriggerWidth(float width);
  engine::Rigidbody2D* m_rigidbody = nullptr;
  engine::SpriteRenderer* m_spriteRenderer = nullptr;
  float m_pendingTriggerWidth = -1.0f;
};

// The walking enemy: asleep until the ninja's body touches one of its triggers, then walks left
// or right and turns at obstacles; killed by a shuriken, a slide or a dive attack.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/physics/BoxCollider2D.h"
#include "level/LevelItem.h"
#include "objects/EnemyMoveDirection.h"
#include "presentation/HXSpriteAnimator.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// Template fields: "speed" (world units per second), "moveDir" ("None", "Left", "Right"),
/// "breakEffect" and "goldEffect" (effect templates), the child paths "animator",
/// "goldEffectLocation" and "startTrigger" (a BoxCollider2D), and "trigw" (the start trigger's
/// width). Section keys: "speed", "dir", "trigw". The sprite faces left unmirrored.
class GoombaEnemy : public LevelItem {
 public:
  /// The force the pieces of a walking enemy fly away from the hitter with.
  static constexpr float kBreakForce = 50.0f;

  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string breakEffect;
  std::string goldEffect;
  engine::SceneRef<engine::Transform> goldEffectLocation{this, "goldEffectLocation"};
  float speed = 0.5f;
  EnemyMoveDirection moveDir = EnemyMoveDirection::Left;
  engine::SceneRef<engine::BoxCollider2D> startTrigger{this, "startTrigger"};
  bool canMove = false;
  /// y rotations for walking right and left.
  static constexpr float goRightVector = 180.0f;
  static constexpr float goLeftVector = 0.0f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::GameObject& Save(SectionItemWriter& document) override;
  void Load(const SectionItemReader& document, engine::Vec2 offset) override;
  /// Goes back to sleep; never attaches to a parent item.
  void OnSpawn(std::span<LevelItem* const> items) override;

  /// Left and Right swap; None stays None.
  void SwitchDirection();
  /// Faces moveDir at once.
  void SetRotation();
  /// Death: a kill counted, debris thrown away from `otherPos`, gold, a sound, back to the pool.
  void PlayBreakEffect(engine::Vec2 otherPos);
  using LevelItem::PlayBreakEffect;

 private:
  void SetTriggerWidth(float width);
  engine::Rigidbody2D* m_rigidbody = nullptr;
  engine::SpriteRenderer* m_spriteRenderer = nullptr;
  float m_pendingTriggerWidth = -1.0f;
};

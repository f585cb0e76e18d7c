// The ground cannon: once the ninja's body touches it, it lights a fuse and fires a ball to the
// left every fuseTime + fireDelay seconds, holding fire while the ninja is in its pause zone.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/physics/BoxCollider2D.h"
#include "level/LevelItem.h"
#include "objects/CannonGun.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields: "fuseTime" (seconds, default 1), "fireDelay" (seconds, default 3), "trigw",
/// and the child paths "cannonAnimator" ("" here), "igniteAnimator", "fireAnimator" (objects
/// shown only while used), "cannonFirePosition", "startTrigger", "pauseTrigger". Section keys:
/// "fuseTime", "fireDelay", "trigw".
class Cannon : public CannonGun<LevelItem> {
 public:
  engine::SceneRef<HXSpriteAnimator> m_igniteAnimator{this, "igniteAnimator", "Ignite"};
  engine::SceneRef<engine::BoxCollider2D> startTrigger{this, "startTrigger"};
  engine::SceneRef<engine::BoxCollider2D> m_cannonPauseTrigger{this, "pauseTrigger", "PauseTrigger"};
  float fuseTime = 1.0f;
  float fireDelay = 3.0f;
  /// Set while the ninja's body is in the pause zone; not reset on placement.
  bool pauseFiring = false;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::GameObject& Save(SectionItemWriter& document) override;
  void Load(const SectionItemReader& document, engine::Vec2 offset) override;
  /// After the base placement: the ignite and fire objects are hidden.
  void OnSpawn(std::span<LevelItem* const> items) override;
  /// After the base removal: the firing routine stops.
  void OnDespawn() override;

 private:
  engine::Routine FireRoutine() override;
  void SetTriggerWidth(float width);
  float m_pendingTriggerWidth = -1.0f;
};

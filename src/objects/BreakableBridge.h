// A wooden bridge the ninja runs on; only a dive attack landing on it breaks it: the planks fall
// and the ninja drops through.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LevelItem.h"

/// Template fields: "bridgePieces" (child paths of the planks, each with a rigid body),
/// "boxCollider" (child path of the solid box the ninja runs on, "" here).
class BreakableBridge : public LevelItem {
 public:
  std::vector<engine::Rigidbody2D*> bridgePieces;
  engine::SceneRef<engine::Collider2D> boxCollider{this, "boxCollider"};
  std::vector<engine::Vec2> bridgePiecesStartPos;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// After the base placement: whole again (planks back, still and kinematic; the box on).
  void OnSpawn(std::span<LevelItem* const> items) override;
  /// Counts a crushed bridge, opens the box and throws the planks down with a random spin.
  void BreakBridge();
  bool broken() const;

 private:
  engine::SceneRefList<engine::Rigidbody2D> m_bridgePieceRefs{this, "bridgePieces"};
};

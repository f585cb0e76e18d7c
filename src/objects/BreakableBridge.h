// A wooden bridge the ninja runs on; only a dive attack landing on it breaks it: the planks fall
// and the ninja drops through.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "level/LevelItem.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

/// Template fields: "bridgePieces" (child paths of the planks, each with a rigid body),
/// "boxCollider" (child path of the solid box the ninja runs on, "" here).
class BreakableBridge : public LevelItem {
 public:
  std::vector<engine::Rigidbody2D*> bridgePieces;
  engine::Collider2D* boxCollider = nullptr;
  std::vector<engine::Vec2> bridgePiecesStartPos;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// After the base placement: whole again (planks back, still and kinematic; the box on).
  void OnSpawn(std::span<LevelItem* const> items) override;
  /// Counts a crushed bridge, opens the box and throws the planks down with a random spin.
  void BreakBridge();
  bool broken() const;

 private:
  std::vector<std::string> m_piecePaths;
  std::string m_boxPath;
};

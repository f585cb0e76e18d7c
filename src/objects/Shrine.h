// A shrine gate for the Wandering mission: passing through its door counts a shrine and makes it
// blink; passing it by breaks the series of shrines.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelItem.h"

namespace engine {}

/// Template fields: the child paths "frontSprite" and "backSprite" (renderers in front of and
/// behind the ninja), and the sprite names "normalFrontSprite", "normalBackSprite",
/// "highlightFrontSprite", "highlightBackSprite".
class Shrine : public LevelItem {
 public:
  bool entered = false;
  engine::SceneRef<engine::SpriteRenderer> frontSprite{this, "frontSprite", "Front"};
  engine::SceneRef<engine::SpriteRenderer> backSprite{this, "backSprite", "Back"};
  std::string normalFrontSprite;
  std::string normalBackSprite;
  std::string highlightFrontSprite;
  std::string highlightBackSprite;

  void Deserialize(const engine::Fields& fields) override;
  void OnDisable() override;
  /// Unentered and unlit again, then the base placement.
  void OnSpawn(std::span<LevelItem* const> items) override;
  /// Marks the shrine entered and starts the blink, without counting.
  void EnteredGate();
  /// Three times: lit for 0.1 s, normal for 0.1 s (game time).
  void StartBlink();

 private:
  engine::Routine Blink();
  void ShowSprites(bool highlight);
  engine::RoutineId m_blinkRoutine = 0;
};

// A shrine gate for the Wandering mission: passing through its door counts a shrine and makes it
// blink; passing it by breaks the series of shrines.
#pragma once

#include <string>

#include "level/LevelItem.h"

namespace engine {
class SpriteRenderer;
}

/// Template fields: the child paths "frontSprite" and "backSprite" (renderers in front of and
/// behind the ninja), and the sprite names "normalFrontSprite", "normalBackSprite",
/// "highlightFrontSprite", "highlightBackSprite".
class Shrine : public LevelItem {
 public:
  bool entered = false;
  engine::SpriteRenderer* frontSprite = nullptr;
  engine::SpriteRenderer* backSprite = nullptr;
  std::string normalFrontSprite;
  std::string normalBackSprite;
  std::string highlightFrontSprite;
  std::string highlightBackSprite;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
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
  std::string m_frontPath = "Front";
  std::string m_backPath = "Back";
};

// Spikes: a level item that shows one of several spike sprites, chosen once per object.
#pragma once

#include <string>
#include <vector>

#include "level/LevelItem.h"

namespace engine {
class SpriteRenderer;
}

/// Template fields: "sprites" (sprite names), "spriteRenderer" (child path, "" here).
class Spike : public LevelItem {
 public:
  engine::SpriteRenderer* spriteRenderer = nullptr;
  std::vector<std::string> sprites;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// First start only: a sprite chosen uniformly at random (a pooled spike keeps it).
  void Start() override;

 private:
  std::string m_rendererPath;
};

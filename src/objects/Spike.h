// Spikes: a level item that shows one of several spike sprites, chosen once per object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneRef.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelItem.h"

namespace engine {}

/// Template fields: "sprites" (sprite names), "spriteRenderer" (child path, "" here).
class Spike : public LevelItem {
 public:
  engine::SceneRef<engine::SpriteRenderer> spriteRenderer{this, "spriteRenderer"};
  std::vector<std::string> sprites;

  void Deserialize(const engine::Fields& fields) override;
  /// First start only: a sprite chosen uniformly at random (a pooled spike keeps it).
  void Start() override;

 private:
};

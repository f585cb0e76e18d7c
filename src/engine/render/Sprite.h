// One picture of an atlas: its texture, the pixel rectangle in it, the pivot and the scale in
// world units.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  /// "ATLAS/SPRITE", as data names it.
  std::string name;
  std::shared_ptr<Texture> texture;
  /// Pixels in the texture, (x, y) the top-left corner.
  Rect rect;
  /// The sprite's origin as fractions of its size; (0, 0) is the bottom-left corner.
  Vec2 pivot{0.5f, 0.5f};
  /// Texture pixels per world unit.
  float pixelsPerUnit = 100.0f;

  /// Size in world units at scale 1.
  Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

}  // namespace engine

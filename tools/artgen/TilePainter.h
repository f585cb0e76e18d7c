// Paints the level's ground: 32 px tiles of four materials (grass, stone, roof, wood) that
// repeat seamlessly, whole ground blocks of 1, 2, 4 and 8 world units, and thin platforms.
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class TilePainter {
 public:
  static void Paint(const Content& content, Atlas& tiles);
};

}  // namespace artgen

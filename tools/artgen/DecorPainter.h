// Paints the level's scenery that the ninja does not touch into the "decor" atlas: bushes,
// rocks, grass tufts, fences, signs, small trees, bamboo clumps, statues, hanging lanterns.
// Sections place them for variety; all stand on their feet (pivot at the bottom centre).
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class DecorPainter {
 public:
  static void Paint(const Content& content, Atlas& decor);
};

}  // namespace artgen

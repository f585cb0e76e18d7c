// Paints the light of a chest that is ready to open: a soft halo in stepped rings with twinkles
// that turn, four frames that loop.
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class ChestGlowPainter {
 public:
  /// Adds "chest_glow_0..3" (56 x 48, centred) to `ui`.
  static void Paint(const Content& c, Atlas& ui);
};

}  // namespace artgen

// Paints the flip-book effects into the "effects" atlas (explosions, sparks, smoke, collect
// bursts, debris pieces, the result screen's shine) and the ninja's own effects (slide trail,
// magnet glow) into the ninja atlas.
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class EffectPainter {
 public:
  static void Paint(const Content& content, Atlas& effects, Atlas& ninja);
};

}  // namespace artgen

// Paints the shuriken designs of content/art/shuriken.json into the "shuriken" atlas: four spin
// frames per design (NAME_0..3) and the design's seeking trail (trail_NAME).
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class ShurikenPainter {
 public:
  static void Paint(const Content& content, Atlas& shuriken);
};

}  // namespace artgen

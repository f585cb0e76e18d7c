// Paints the six mission backdrops from content/art/backdrops.json: for each, a static
// background image and up to three parallax layers whose pieces tile horizontally. Each
// backdrop is its own atlas ("bg_temple" ...) with sprites "background", "layer1".. "layer3".
#pragma once

#include <memory>
#include <vector>

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class BackdropPainter {
 public:
  /// Adds one atlas per backdrop to `out`.
  static void Paint(const Content& content, std::vector<std::unique_ptr<Atlas>>& out);
  /// Adds the full-screen pictures of the menus ("screens" in backdrops.json) to `atlas`.
  static void PaintScreens(const Content& content, Atlas& atlas);
};

}  // namespace artgen

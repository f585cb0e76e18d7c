// Paints every animation frame of a figure document (content/art/ninja.json and the like)
// into an atlas, as sprites ANIM_INDEX with a feet-centred pivot.
#pragma once

#include <string>

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class FigureSheet {
 public:
  /// Reads content/art/DOC.json ({"canvas", "style", "animations"}) and adds its frames.
  static void Paint(const Content& content, const std::string& doc, Atlas& atlas);
};

}  // namespace artgen

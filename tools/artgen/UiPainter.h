// Paints the interface art into the "ui" atlas (panels, buttons, icons, chests, bars, hints,
// the title logo) and the full-screen pictures into "ui_backgrounds".
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class UiPainter {
 public:
  static void Paint(const Content& content, Atlas& ui, Atlas& backgrounds);
};

}  // namespace artgen

// Paints the upgrade screen's own pieces: the lacquer plate behind each upgrade row, the strip
// the shuriken list runs along, and the storm backdrop lit by each lightning bolt.
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class UpgradeScreenPainter {
 public:
  /// Adds "upgrade_row" and "shuriken_strip" to `ui`, and "upgrade_bg_flash_0..2" to `screens`,
  /// which must already hold "upgrade_bg" and "lightning_0..2".
  static void Paint(const Content& c, Atlas& ui, Atlas& screens);
};

}  // namespace artgen

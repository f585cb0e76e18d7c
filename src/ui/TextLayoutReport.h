// What a layout check reads from the texts on screen, for the headless run's report: texts that
// run past their rectangles, break inside a word or run off the screen, and texts of one screen
// drawn over each other.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

class TextLayoutReport {
 public:
  /// {"drawn": count, "overflowing": [{"path", "text", "pixelSize"}], "brokenWords": [the same,
  /// for wrapped texts with a word wider than their box], "offScreen": [path],
  /// "overlapping": [[pathA, pathB]]}, from the texts' last drawing: only texts that are active
  /// and were drawn count, and only texts below the same panel (or below none) are compared for
  /// overlaps, since a pop-up lies over the screen beneath it by design. Paths run from the
  /// scene's root ("Scene/Canvas/MainPanel/...").
  static nlohmann::json Of(const engine::World& world);
};

// How well each text on screen stands out from what is drawn around its letters, read from the
// pixels of a captured frame, for the headless run's report.
#pragma once

#include <nlohmann/json.hpp>

struct SDL_Surface;

namespace engine {
class World;
}

class TextContrastReport {
 public:
  /// Relative luminance of an sRGB colour (0 black .. 1 white), as the usual contrast formula
  /// takes it.
  static double Luminance(unsigned char r, unsigned char g, unsigned char b);
  /// (lighter + 0.05) / (darker + 0.05): 1 for the same luminance, 21 for black on white.
  static double Ratio(double luminanceA, double luminanceB);
  /// The ratio a text needs: 3 for large texts (24 screen pixels, or 19 in a bold face), else
  /// 4.5.
  static double Needed(int pixelSize, bool bold);

  /// For every text drawn in `frame` (a capture of the world's last frame, any pixel format):
  /// its letters' colour is the middle of its fully inked pixels, and what lies behind them is
  /// every pixel without ink that touches the body of a letter (an outline, a shadow, the
  /// picture or panel behind). The text's ratio is the one that nine in ten of those pixels
  /// reach. Texts whose fully inked pixels do not show their own colour are covered by
  /// something drawn later (a pop-up's dimming) and are counted apart, not measured.
  /// {"checked": count, "covered": count, "low": [{"path", "text", "ratio", "needed",
  /// "pixelSize", "ink": "#rrggbb", "behind": "#rrggbb"}]}, "low" listing every measured text
  /// below its needed ratio.
  static nlohmann::json Of(const engine::World& world, SDL_Surface* frame);
};

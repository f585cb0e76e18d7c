// TrueType fonts by name and pixel size, opened once and kept for the process.
#pragma once

#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// A font name is looked up as the resource "Fonts/NAME" (.ttf) first, then among the system's
/// fonts through fontconfig: the font of that PostScript name (DejaVuSans, DejaVuSans-Bold), else
/// the closest one with a warning. A missing font is logged once.
class Fonts {
 public:
  static constexpr std::string_view kDefault = "DejaVuSans";
  /// nullptr when the font cannot be opened. outline > 0 gives the outlined variant.
  static TTF_Font* Get(std::string_view name, int pixelSize, int outline = 0);
  /// Closes every font and forgets which names were looked up and reported (the process-wide
  /// reset between tests); no text may hold a font from Get() across it.
  static void Reset();
};

}  // namespace engine

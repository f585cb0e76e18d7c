// Paints the game's application icon (the red brush disc and gold shuriken of the title logo) as
// square PNGs with transparency: tobikage-SIZE.png for every size the desktop asks for.
#pragma once

#include <filesystem>
#include <vector>

#include "Content.h"
#include "Image.h"

namespace artgen {

class IconPainter {
 public:
  /// The sizes written: the hicolor theme's 16 to 256 px and one large 512 px picture.
  static const std::vector<int>& Sizes();
  /// The icon at `size` pixels, drawn four times larger and averaged down, so small sizes stay
  /// smooth.
  static Image Paint(const Content& content, int size);
  /// Writes every size into `dir`; false (with a message) when a file cannot be written.
  static bool WriteAll(const Content& content, const std::filesystem::path& dir);
};

}  // namespace artgen

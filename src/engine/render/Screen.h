// The size of the output in pixels, as game code reads it (Screen.width / Screen.height).
#pragma once

namespace engine {

/// Kept up to date by the Renderer (window resizes included); headless runs set a nominal size.
struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine

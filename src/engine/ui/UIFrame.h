// Where a UI node lies on screen: its rectangle in pixels and the scale its offsets are in.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// rect: screen pixels, origin bottom-left, y up. scale: screen pixels per canvas unit on each
/// axis (the canvas scale factor times every local scale on the way down).
struct UIFrame {
  Rect rect;
  Vec2 scale{1.0f, 1.0f};
};

}  // namespace engine

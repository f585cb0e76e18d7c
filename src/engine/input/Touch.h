// One finger on the screen in one frame, as the touch helper lists it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Began: first frame of the touch. Moved / Stationary: later frames with or without
/// movement. Ended / Canceled: the last frame it is listed (lifted, or taken away by the
/// system when the window lost focus).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Positions are screen pixels with the origin at the bottom-left and y up.
struct Touch {
  /// Small and stable while the finger is down: 0 for the first finger (and the mouse), 1 for
  /// a second finger put down while the first is held.
  int fingerId = 0;
  Vec2 position;
  /// Movement since the previous frame.
  Vec2 deltaPosition;
  /// Where the finger went down.
  Vec2 startPosition;
  TouchPhase phase = TouchPhase::Canceled;

  bool operator==(const Touch&) const = default;
};

}  // namespace engine

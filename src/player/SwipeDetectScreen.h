// The control scheme: which part of the screen recognises swipes (the rest is the fire area).
#pragma once

/// All: swipes anywhere, no fire area (a right swipe fires). Left: swipes on the left half, fire
/// on the right half. Right: the mirror image. Stored in the preferences as 2, 0 and 1.
enum class SwipeDetectScreen : int {
  All = 0,
  Left = 1,
  Right = 2,
};

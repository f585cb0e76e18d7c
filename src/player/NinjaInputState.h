// The one polled input value the ninja reads at each physics step.
#pragma once

/// PRESSING_SLIDE slides on the ground and dives in the air. Only the first four values are
/// ever produced.
enum class NinjaInputState : int {
  NONE = 0,
  PRESSING_JUMP = 1,
  PRESSING_SLIDE = 2,
  PRESSING_ATTACK = 3,
  PRESSING_BACKFLIP = 4,
  PRESSED_FIRST_JUMP = 5,
};

// The player's actions that keys and gamepad buttons are bound to.
#pragma once

#include <array>
#include <string_view>

/// Slide also dives in the air (the same down input). Pause is the back key: it pauses a run
/// and steps back out of a menu.
enum class InputAction { Jump = 0, Slide = 1, Fire = 2, Pause = 3 };

inline constexpr std::array<InputAction, 4> kInputActions = {InputAction::Jump, InputAction::Slide, InputAction::Fire,
                                                             InputAction::Pause};

/// The name used in data and preference keys: "jump", "slide", "fire", "pause".
constexpr std::string_view InputActionName(InputAction action) {
  switch (action) {
    case InputAction::Jump:
      return "jump";
    case InputAction::Slide:
      return "slide";
    case InputAction::Fire:
      return "fire";
    case InputAction::Pause:
      return "pause";
  }
  return "jump";
}

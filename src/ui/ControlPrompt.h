// Names the controls of an action for the device the player uses now: the keys bound to it, its
// gamepad buttons, or the touch gesture of the chosen control scheme. For prompts beside the
// tutorial's cards and hints.
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "player/InputAction.h"

class NinjaInput;

class ControlPrompt {
 public:
  /// "Up / W / Space", "A", "tap or swipe up on the left", and before any play press
  /// "Up / W / Space or tap or swipe up on the left"; empty without an input component.
  static std::string Controls(InputAction action, engine::InputDevice device, const NinjaInput* input);
  /// The prompt for a tutorial card (0 the first card, 1 jump, 2 slide, 3 dive, 4 throw): each
  /// move the card teaches with its controls; empty for any other step.
  static std::string ForTutorialStep(int step, engine::InputDevice device, const NinjaInput* input);
  /// The prompt beside a gesture hint: the controls of the hinted move ("twice" for the air
  /// jump's hint).
  enum class Hint { SwipeUp, SwipeDoubleUp, SwipeDown, ShootTap };
  static std::string ForHint(Hint hint, engine::InputDevice device, const NinjaInput* input);
};

/*
 * Builds the text that tells the player which control performs an action on a given device.
 * ForTutorialStep and ForHint choose the actions, Controls turns each into key names, button names
 * or a localized gesture, and Line joins that with the action's name. Nothing is kept between
 * calls, so changed bindings appear the next time a text is asked for.
 */
#include "ui/ControlPrompt.h"

#include "engine/platform/Localization.h"
#include "player/NinjaInput.h"
#include "progress/DataStorage.h"
#include "ui/SettingsBindingRow.h"

namespace {
using engine::Localization;

// The suffix completes a localization key, so both parts must match the text tables:
// TUTORIAL_TOUCH_SLIDE with Left becomes TUTORIAL_TOUCH_SLIDE_LEFT.
const char* SchemeSuffix(SwipeDetectScreen scheme) {
  switch (scheme) {
    case SwipeDetectScreen::Left:
      return "_LEFT";
    case SwipeDetectScreen::Right:
      return "_RIGHT";
    case SwipeDetectScreen::All:
      break;
  }
  return "_ALL";
}

std::string Gesture(InputAction action, const NinjaInput& input) {
  const SwipeDetectScreen scheme = input.swipeDetectScreen;
  switch (action) {
    case InputAction::Jump:
      // A tap jumps only beside a fire area and with tap to jump chosen.
      if (scheme != SwipeDetectScreen::All && DataStorage::jumpControlSetting() == 0)
        return Localization::Get(std::string("TUTORIAL_TOUCH_JUMP_TAP") + SchemeSuffix(scheme));
      // With the jump setting at 0, Right has already returned TUTORIAL_TOUCH_JUMP_TAP_RIGHT
      // above; All skips that setting and gets TUTORIAL_TOUCH_JUMP_ALL here.
      return Localization::Get(std::string("TUTORIAL_TOUCH_JUMP") + SchemeSuffix(scheme));
    case InputAction::Slide:
      return Localization::Get(std::string("TUTORIAL_TOUCH_SLIDE") + SchemeSuffix(scheme));
    case InputAction::Fire:
      return Localization::Get(std::string("TUTORIAL_TOUCH_FIRE") + SchemeSuffix(scheme));
    // Pause has no gesture text and ends in the empty string below.
    case InputAction::Pause:
      break;
  }
  return {};
}

std::string Line(InputAction action, engine::InputDevice device, const NinjaInput* input) {
  return Localization::Format("TUTORIAL_PROMPT_LINE", SettingsBindingRow::ActionText(action),
                              ControlPrompt::Controls(action, device, input));
}
}  // namespace

std::string ControlPrompt::Controls(InputAction action, engine::InputDevice device, const NinjaInput* input) {
  // Tested before the switch, since each branch dereferences the input.
  if (!input) return {};
  switch (device) {
    case engine::InputDevice::Keyboard:
      return SettingsBindingRow::KeysText(*input, action);
    case engine::InputDevice::Gamepad:
      return SettingsBindingRow::ButtonsText(*input, action);
    case engine::InputDevice::None:
      // Nothing pressed for play yet (a click on "play" chooses nothing): the keys of this
      // machine's keyboard beside the gesture, until the first press shows which is used.
      return Localization::Format("TUTORIAL_PROMPT_EITHER", SettingsBindingRow::KeysText(*input, action),
                                  Gesture(action, *input));
    // Touch leaves the switch and gets the gesture alone.
    case engine::InputDevice::Touch:
      break;
  }
  return Gesture(action, *input);
}

std::string ControlPrompt::ForTutorialStep(int step, engine::InputDevice device, const NinjaInput* input) {
  // Needed besides the test in Controls: without it the formats below would come back with blanks
  // where the controls belong.
  if (!input) return {};
  switch (step) {
    case 0:
      return Line(InputAction::Jump, device, input) + "\n" + Line(InputAction::Slide, device, input) + "\n" +
             Line(InputAction::Fire, device, input);
    case 1:
      // The jump control appears in both lines, first as the plain action and then inside the
      // double jump's own wording.
      return Line(InputAction::Jump, device, input) + "\n" +
             Localization::Format("TUTORIAL_PROMPT_DOUBLE_JUMP", Controls(InputAction::Jump, device, input));
    case 2:
      return Line(InputAction::Slide, device, input);
    case 3:
      return Localization::Format("TUTORIAL_PROMPT_DIVE", Controls(InputAction::Jump, device, input),
                                  Controls(InputAction::Slide, device, input));
    case 4:
      return Line(InputAction::Fire, device, input);
    default:
      return {};
  }
}

std::string ControlPrompt::ForHint(Hint hint, engine::InputDevice device, const NinjaInput* input) {
  // Hints give the control without the action's name, so they call Controls directly where most
  // tutorial steps go through Line.
  switch (hint) {
    case Hint::SwipeUp:
      return Controls(InputAction::Jump, device, input);
    case Hint::SwipeDoubleUp:
      return Localization::Format("TUTORIAL_PROMPT_TWICE", Controls(InputAction::Jump, device, input));
    case Hint::SwipeDown:
      return Controls(InputAction::Slide, device, input);
    case Hint::ShootTap:
      return Controls(InputAction::Fire, device, input);
  }
  // Reached only by a value outside the four hints.
  return {};
}

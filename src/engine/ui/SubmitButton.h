// Makes a Button its screen's main button: a press of one of its keys or gamepad buttons clicks
// it as a tap would, so a keyboard or gamepad player can go on without the mouse.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button;
class World;

/// On the object of a Button. Template fields "keys" (SDL key names; default "Return" and
/// "Keypad Enter") and "buttons" (gamepad button names; default "A"). The event system clicks
/// the button at a press of one of them while the button is interactable and nothing covers its
/// centre (a pop-up over the screen takes the press for its own main button, or for none), at
/// most one button per press; the key or button that clicked is then the UI's until let go.
class SubmitButton : public Component {
 public:
  std::vector<std::string> keys{"Return", "Keypad Enter"};
  std::vector<std::string> buttons{"A"};

  void Deserialize(const Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Clicks the first enabled main button of `world` whose key or button went down this frame
  /// and that a tap at its centre would press. Returns the button clicked, or nullptr.
  static Button* ProcessPresses(const World& world);

 private:
  /// The key or button of this one that went down this frame, taken for the UI; false if none.
  bool TakePress() const;
  bool Pressed() const;
};

}  // namespace engine

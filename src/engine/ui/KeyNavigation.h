// Lets a keyboard or gamepad player move between a screen's controls and press them: the arrow
// keys and the d-pad move a focus from control to control, Enter and the pad's A press the one in
// focus, and the pad's B is the back key. A gold bracket marks the control in focus.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

class Button;
class Canvas;
class RenderDevice;
class World;

/// On the root object of a menu screen or pop-up: while it is active, the Buttons below it that
/// the player can see and reach are focusable. Template field "first": a path below this object
/// of the control focused first when the screen comes up (otherwise the screen's main button,
/// SubmitButton, or else the top-left control); "aside" (default false): a bar shown beside the
/// screens, such as the currency bar, whose controls are focusable but never the first.
///
/// The event system calls ProcessKeys each frame after the touches and before the main buttons,
/// so the keys it uses are the UI's (Input::TakeKeyForUi) and reach neither the main button nor
/// the ninja. A control is focusable when it is active, interactable, drawn (some graphic of it
/// not faded out), inside the screen and the one a tap at its centre would press (a pop-up over
/// a screen leaves only its own controls). Nothing is focusable while no screen with this
/// component is active (a run), and then the arrows and the pad are the ninja's.
///
/// The mark shows from the first key or pad press and hides at a touch or mouse press: a mouse
/// player never sees it. While it shows, a new screen brings the focus to its first control.
class KeyNavigation : public Component {
 public:
  std::string first;
  bool aside = false;

  void Deserialize(const Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The frame's keys and pad buttons for the UI of `world` (see above).
  static void ProcessKeys(World& world);
  /// A touch or the mouse began on `pressed` (nullptr: on no control): the mark hides, and the
  /// next key press shows it on that control.
  static void TouchBegan(Button* pressed);
  /// Draws the mark over the control in focus when it belongs to `canvas` and the mark shows.
  static void DrawMark(RenderDevice& device, const Canvas& canvas);

  /// The control in focus while the mark shows, else nullptr.
  static Button* focused(const World& world);
  /// The path of the object in focus ("" when none shows), and each path the focus went to, in
  /// order (at most the last 200), for run reports.
  static std::string FocusedPath(const World& world);
  static const std::vector<std::string>& trail();
  /// Keyboard or Gamepad: what showed or last moved the mark, while it shows; None while it is
  /// hidden. For texts that name the control to press.
  static InputDevice markDevice();

  /// While any owner holds it (a settings row waiting for the key to bind), the keys and pad
  /// buttons are left alone.
  static void Hold(const void* owner, bool on);

  /// Forgets the focus, the mark and the holds (a new game in the same process).
  static void ResetProcessState();

  /// The control of this screen focused last; a screen shown again starts there.
  ObjectId lastFocus() const { return m_lastFocus; }
  void RememberFocus(ObjectId id) { m_lastFocus = id; }

 private:
  static void Collect(World& world, std::vector<Button*>& out);

  ObjectId m_lastFocus;
};

}  // namespace engine

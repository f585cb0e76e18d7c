// The frame's player input: up to two touches (fingers or the mouse), keys, gamepad buttons,
// the back key, and the screen's size and density the touches are measured in.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

/// What the player last pressed with: a finger or the mouse (Touch), a key, or a gamepad; None
/// while nothing but UI controls has been pressed.
enum class InputDevice { Touch, Keyboard, Gamepad, None };

/// The app calls BeginFrame() once per frame, then hands it every SDL event of the frame
/// (HandleSdlEvent) or, headless, the script's and a replay's events (FeedTouch, FeedKey,
/// FeedBack, FeedButton, FeedAxis); game code reads the results for the rest of the frame.
/// Both feeds go through one path, so a script and a player produce the same Touch values.
/// Game thread only.
class Input {
 public:
  /// Touches listed per frame; further fingers are ignored until one of these lifts.
  static constexpr int kMaxTouches = 2;
  /// Controllers kept at once; more are ignored until one is removed.
  static constexpr int kMaxPads = 4;

  static int touchCount();
  /// Touches in the order they began. Out of range: a canceled touch at the origin.
  static const Touch& GetTouch(int index);

  /// Held now / went down this frame / went up this frame. A key pressed and released within
  /// one frame is held for that frame and goes up in the next (gamepad buttons alike).
  static bool GetKey(SDL_Scancode key);
  static bool GetKeyDown(SDL_Scancode key);
  static bool GetKeyUp(SDL_Scancode key);
  /// By SDL key name ("Space", "Up", "W", "Escape", "F11"); unknown names are never down.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  /// The modifier keys held at the moment `key` went down this frame (Modifier bits; 0 when it
  /// did not go down). A chord typed within one frame, its modifier let go in the frame the key
  /// went down, still counts as that chord, as a tap does.
  enum Modifier : unsigned { kCtrl = 1, kShift = 2, kAlt = 4 };
  static unsigned ModifiersAtDown(SDL_Scancode key);
  /// SDL_SCANCODE_UNKNOWN for a name SDL does not know.
  static SDL_Scancode ScancodeFromName(std::string_view name);

  /// The key that went down this frame and was not taken by a UI control (the lowest scancode
  /// when several did); SDL_SCANCODE_UNKNOWN when none did. For "press a key" prompts.
  static SDL_Scancode FirstKeyDown();
  /// SDL's name of a key ("Space", "Left Shift"), the name ScancodeFromName takes back;
  /// empty for an unknown key.
  static std::string KeyName(SDL_Scancode key);

  /// The back key went down this frame: Escape, the Android back key (AC_BACK), or one of
  /// the back aliases.
  static bool backKeyDown();
  /// Further keys (SDL key names) and gamepad buttons that count as the back key, such as a
  /// pause binding; replaces the previous aliases. Unknown names are logged and left out.
  static void SetBackAliases(const std::vector<std::string>& keys, const std::vector<std::string>& buttons);

  /// Gamepad buttons of every connected controller together, by name: "A", "B", "X", "Y",
  /// "DPadUp", "DPadDown", "DPadLeft", "DPadRight" (the left stick pushed past half way
  /// counts as the d-pad), "RightTrigger" (pressed past half way), "Start", "Back".
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  /// The name of a gamepad button that went down this frame and was not taken by a UI control
  /// (the first in the list above when several did); empty when none did.
  static std::string_view FirstButtonDown();
  /// Whether GetButton knows the name.
  static bool IsButtonName(std::string_view name);
  static int gamepadCount();
  /// Starts SDL's controller subsystem; connected and later plugged pads then arrive as
  /// events. Without it, controller events fed to HandleSdlEvent still count.
  static void InitGamepads();

  /// The device of the latest press (a touch or mouse press beginning, a key going down, a
  /// gamepad button or stick going past half way) that was not taken by a UI control; None
  /// until there was one. For prompts that name the controls in use.
  static InputDevice lastDevice();
  /// Whether the latest touch came from the mouse (not a finger, nor a script's touch); before
  /// any, whether this is a desktop (not Android or iOS). For texts that say "click" or "tap".
  static bool pointerIsMouse();
  /// The touch that began this frame pressed a UI control: the device pressed before it counts
  /// as the last one again (a keyboard player who clicks a button is still a keyboard player,
  /// and a click on "play" chooses no device).
  static void TouchWasForUi();
  /// The key (gamepad button) that went down this frame pressed a UI control: as for a touch,
  /// the device before it counts again, and until it is let go the key reads as up to every
  /// GetKey / GetKeyDown (GetButton / GetButtonDown), so the press that started a run neither
  /// jumps nor throws in it. A back alias (the pad's Start) taken so is no back press.
  static void TakeKeyForUi(SDL_Scancode key);
  static void TakeButtonForUi(std::string_view name);
  /// On a menu the pad's B is the back key: when `name` went down this frame (and was not taken
  /// already), it is taken for the UI as above and backKeyDown() is true for the rest of the
  /// frame. Returns whether it was.
  static bool TakeButtonAsBack(std::string_view name);

  /// Screen pixels per centimetre: the display's dots per inch / 2.54, 160 dpi when the
  /// display does not say.
  static float pixelsPerCm();
  /// Overrides the density; 0 goes back to the display's.
  static void SetPixelsPerCm(float pixelsPerCm);
  /// The size touches are measured in: the window's size in the units of its mouse
  /// coordinates. Follows the window's size-changed events; 1280 x 720 until told.
  static Vec2 screenSize();
  static void SetScreenSize(Vec2 pixels);

  /// Starts a frame: drops touches that ended last frame, makes the rest Stationary with no
  /// movement (a touch that began and ended within one frame shows its end now), and clears
  /// the key, button and back edges (a key or button pressed and released within last frame
  /// goes up now).
  static void BeginFrame();
  /// Fingers (normalised coordinates), the left mouse button as finger 0 while no finger is
  /// down, keys, controllers, window size and focus. Other events are ignored.
  static void HandleSdlEvent(const SDL_Event& event);
  /// Script feeds: a finger by the game's finger id at a position in pixels (bottom-left
  /// origin); Moved moves it, Ended or Canceled lifts it, Stationary does nothing.
  static void FeedTouch(int fingerId, TouchPhase phase, Vec2 pixelPos);
  static void FeedKey(SDL_Scancode key, bool down);
  /// A press of the back key within this frame.
  static void FeedBack();
  /// Gamepad feeds by pad slot (0 .. kMaxPads-1, the slot a connected controller was given):
  /// an SDL controller button, or an SDL axis value (-32768 .. 32767; triggers 0 .. 32767).
  /// Buttons and axes the game does not read, and slots out of range, are ignored.
  static void FeedButton(int pad, SDL_GameControllerButton button, bool down);
  static void FeedAxis(int pad, SDL_GameControllerAxis axis, int value);

  /// Told of every change of the input state, whatever fed it (SDL events or the Feed calls),
  /// once, as it happens: a touch the list took (game finger id, phase, pixels), a key that
  /// went down or up, a back press, a gamepad button or axis that changed, by pad slot.
  /// Feeding the same calls in the same order into a fresh frame gives the same state.
  /// Hooks must not feed input themselves.
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void OnTouch(int /*fingerId*/, TouchPhase /*phase*/, Vec2 /*pixelPos*/) {}
    virtual void OnKey(SDL_Scancode /*key*/, bool /*down*/) {}
    virtual void OnBack() {}
    virtual void OnButton(int /*pad*/, SDL_GameControllerButton /*button*/, bool /*down*/) {}
    virtual void OnAxis(int /*pad*/, SDL_GameControllerAxis /*axis*/, int /*value*/) {}
  };
  /// One observer at a time; nullptr removes it. The observer must outlive its installation.
  static void SetObserver(Observer* observer);

  /// Forgets every touch, key and pad and the overrides (tests, a new headless run); an
  /// installed observer stays.
  static void Reset();
  /// Reset, and also the observer and the unknown button name already reported: as a fresh
  /// process starts (the process-wide reset).
  static void ResetProcessState();
};

}  // namespace engine

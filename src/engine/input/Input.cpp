/*
 * Turns SDL events and scripted feeds into one per-frame picture of touches, keys and gamepad
 * buttons that game code polls. The picture is a single State reached through S(). Events and
 * feeds meet in ApplyTouch, SetKey, SetPadButton and SetPadAxis, which update the State and then
 * tell the observer. BeginFrame has to run before the frame's events: it clears the last frame's
 * edges and shows the releases that were held back. Presses taken for the UI stay recorded, but a
 * second set of flags hides them from the held and down getters until they are let go.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The values index the button arrays, and kButtonCount is their size, so it has to stay last.
enum Button { kA, kB, kX, kY, kUp, kDown, kLeft, kRight, kRightTrigger, kStart, kBack, kButtonCount };

struct ButtonName {
  const char* name;
  Button button;
};
// The order matters: FirstButtonDown returns the first match from the top.
constexpr ButtonName kButtonNames[] = {
    {"A", kA},
    {"B", kB},
    {"X", kX},
    {"Y", kY},
    {"DPadUp", kUp},
    {"DPadDown", kDown},
    {"DPadLeft", kLeft},
    {"DPadRight", kRight},
    {"RightTrigger", kRightTrigger},
    {"Start", kStart},
    {"Back", kBack},
};

// Sticks and triggers count as pressed past half of their travel.
constexpr Sint16 kAxisThreshold = 16384;
constexpr int kMaxPads = Input::kMaxPads;
constexpr float kDefaultDpi = 160.0f;
constexpr float kCmPerInch = 2.54f;

struct Slot {
  Touch touch;
  // A touch that ended in the frame it began stays Began for that frame; its end shows next.
  bool endPending = false;
  // Means something only while endPending is set; BeginFrame then copies it into the touch.
  TouchPhase pendingPhase = TouchPhase::Ended;
};

// Ties SDL's device and finger pair to the small id the game sees, from the finger's press to its
// lift.
struct SdlFinger {
  bool used = false;
  SDL_TouchID device = 0;
  SDL_FingerID finger = 0;
  int id = 0;
};

// One controller slot. The buttons are kept apart from the stick and trigger values, so a centred
// stick does not release a d-pad button that is still pressed; MergeButtons combines them. The
// controller handle is null for a slot that came from a feed or from events of a pad that was not
// opened here.
struct Pad {
  bool used = false;
  SDL_JoystickID instance = -1;
  SDL_GameController* controller = nullptr;
  std::array<bool, kButtonCount> buttons{};
  Sint16 leftX = 0, leftY = 0, rightTrigger = 0;
};

// The member defaults are the start state, since Reset assigns a fresh State. A new field needs a
// default that suits a new run.
struct State {
  std::array<Slot, Input::kMaxTouches> slots;
  // Slots 0 to count - 1 are in use, in the order the touches began.
  int count = 0;
  std::array<SdlFinger, Input::kMaxTouches> fingers;
  bool mouseDown = false;
  // What the latest touch came from: -1 none yet, 0 a finger (or a script), 1 the mouse.
  int pointer = -1;
  // A key is really down when its bit is set in keys and clear in keysUpPending; keys alone also
  // covers a tap already let go this frame.
  std::bitset<SDL_NUM_SCANCODES> keys, keysDown, keysUp;
  // Keys (and buttons) that went down and up again within this frame: held for the frame, as a
  // touch that begins and ends in one frame stays Began; the release shows next frame.
  std::bitset<SDL_NUM_SCANCODES> keysUpPending;
  // The modifier keys held when each key last went down (Input::Modifier bits).
  std::array<std::uint8_t, SDL_NUM_SCANCODES> downModifiers{};
  bool back = false;
  std::bitset<SDL_NUM_SCANCODES> backKeys;
  std::array<bool, kButtonCount> backButtons{};
  std::array<Pad, kMaxPads> pads;
  // Merged over the pads in use, whereas Pad::buttons holds what one pad reported.
  std::array<bool, kButtonCount> buttons{}, buttonsDown{}, buttonsUpPending{};
  float pixelsPerCmOverride = 0.0f;
  float displayPixelsPerCm = 0.0f;  // 0 = not read yet
  Vec2 screen{1280.0f, 720.0f};
  Input::Observer* observer = nullptr;
  InputDevice lastDevice = InputDevice::None;
  // The device before the latest press; what a press taken by the UI goes back to.
  InputDevice deviceBeforePress = InputDevice::None;
  // Keys and buttons taken by a UI control, read as up until they are let go.
  std::bitset<SDL_NUM_SCANCODES> keysTaken;
  std::array<bool, kButtonCount> buttonsTaken{};
};

// Built on the first call, so it does not depend on the order in which globals are initialised.
State& S() {
  static State s;
  return s;
}

const Touch kNoTouch{};

// Also finds touches that have ended but are still listed, so their id stays occupied until
// BeginFrame drops them. The pointer holds until BeginFrame closes up the list.
Slot* FindActive(int id) {
  State& s = S();
  for (int i = 0; i < s.count; ++i) {
    Slot& slot = s.slots[static_cast<size_t>(i)];
    if (slot.touch.fingerId == id) return &slot;
  }
  return nullptr;
}

Input::Observer* Watcher() { return S().observer; }

// Covers both forms of an end: one already shown as the phase and one held back behind Began. A
// lifted touch accepts no further move or end.
bool Lifted(const Slot& slot) {
  return slot.endPending || slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled;
}

// The one path every touch takes, from SDL or from a script. Returns whether the touch is
// (still) listed, so the SDL side knows whether to track the finger.
bool ApplyTouch(int id, TouchPhase phase, Vec2 pos) {
  State& s = S();
  Slot* slot = FindActive(id);
  switch (phase) {
    case TouchPhase::Began: {
      if (slot) return false;  // that id is still listed this frame
      if (s.count >= Input::kMaxTouches) return false;
      Slot& fresh = s.slots[static_cast<size_t>(s.count++)];
      fresh = Slot{};
      fresh.touch = Touch{id, pos, {}, pos, TouchPhase::Began};
      // Saved before it is overwritten, so TouchWasForUi can go back to it.
      s.deviceBeforePress = s.lastDevice;
      s.lastDevice = InputDevice::Touch;
      if (Input::Observer* o = Watcher()) o->OnTouch(id, phase, pos);
      return true;
    }
    case TouchPhase::Moved: {
      if (!slot || Lifted(*slot)) return false;
      // Adds up over the frame: moves from x 100 to 110 and then to 125 leave a delta of 25, not
      // 15.
      slot->touch.deltaPosition += pos - slot->touch.position;
      slot->touch.position = pos;
      // A touch that moves in its first frame keeps Began, or the game would miss its start.
      if (slot->touch.phase == TouchPhase::Stationary) slot->touch.phase = TouchPhase::Moved;
      if (Input::Observer* o = Watcher()) o->OnTouch(id, phase, pos);
      return true;
    }
    case TouchPhase::Stationary:
      return slot != nullptr;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      if (!slot || Lifted(*slot)) return false;
      slot->touch.deltaPosition += pos - slot->touch.position;
      slot->touch.position = pos;
      // Down and up in one frame: the game sees Began now, and BeginFrame turns it into the
      // pending phase for the next frame. A touch from an earlier frame shows its end at once.
      if (slot->touch.phase == TouchPhase::Began) {
        slot->endPending = true;
        slot->pendingPhase = phase;
      } else {
        slot->touch.phase = phase;
      }
      if (Input::Observer* o = Watcher()) o->OnTouch(id, phase, pos);
      // False although the end was accepted, because the touch needs no more tracking.
      return false;
    }
  }
  return false;
}

// Looks at tracked SDL fingers, not at the touch list, so a scripted touch does not count.
bool RealFingerDown() {
  for (const SdlFinger& f : S().fingers)
    if (f.used) return true;
  return false;
}

// Lowest finger id not listed this frame.
int FreeId() {
  // Ends after a few steps, since at most kMaxTouches ids are listed: with 0 and 1 taken it
  // returns 2.
  for (int id = 0;; ++id)
    if (!FindActive(id)) return id;
}

// SDL counts y down from the top and the game counts up from the bottom: on a 720 high screen, y
// 20 becomes 700.
Vec2 MousePixels(int x, int y) { return {static_cast<float>(x), S().screen.y - static_cast<float>(y)}; }

// SDL gives fingers as fractions of the window: (0.25, 0.25) on 1280 x 720 becomes (320, 540).
Vec2 FingerPixels(float nx, float ny) { return {nx * S().screen.x, (1.0f - ny) * S().screen.y}; }

void SetKey(SDL_Scancode key, bool down) {
  State& s = S();
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
  // The key's real position, with a held-back release counted as up. Comparing against it drops
  // repeats, so the observer hears of real changes.
  const bool held = s.keys[key] && !s.keysUpPending[key];
  if (held == down) return;
  if (down && s.keysUpPending[key]) {
    s.keysUpPending[key] = false;  // down again before its release showed: held on
  } else if (!down && s.keysDown[key]) {
    // The release waits: keys stays set for the rest of this frame, and BeginFrame moves the bit
    // to keysUp.
    s.keysUpPending[key] = true;
  } else {
    if (down) {
      auto held = [&s](SDL_Scancode k) { return s.keys[k] && !s.keysUpPending[k]; };
      // Recorded before this key's own bit is set, so pressing Left Ctrl alone stores 0, while
      // Ctrl and then S stores kCtrl for S. A modifier pressed after the key is not included.
      s.downModifiers[key] =
          static_cast<std::uint8_t>((held(SDL_SCANCODE_LCTRL) || held(SDL_SCANCODE_RCTRL) ? Input::kCtrl : 0u) |
                                    (held(SDL_SCANCODE_LSHIFT) || held(SDL_SCANCODE_RSHIFT) ? Input::kShift : 0u) |
                                    (held(SDL_SCANCODE_LALT) || held(SDL_SCANCODE_RALT) ? Input::kAlt : 0u));
    }
    s.keys[key] = down;
    (down ? s.keysDown : s.keysUp)[key] = true;
    if (down) {
      s.deviceBeforePress = s.lastDevice;
      s.lastDevice = InputDevice::Keyboard;
      // A new press belongs to the game again. Without this, a taken key let go and pressed again
      // before the next BeginFrame would still read as up.
      s.keysTaken[key] = false;
    }
    if (down && (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK || s.backKeys[key])) s.back = true;
  }
  // Reported as it happens, even when the release is held back, so that replaying the calls
  // rebuilds the same state.
  if (s.observer) s.observer->OnKey(key, down);
}

// Lets go of touches, the mouse and keys through the usual paths, so the observer sees the
// releases. Gamepads are left as they are.
void CancelAll() {
  State& s = S();
  for (int i = 0; i < s.count; ++i) {
    Touch& t = s.slots[static_cast<size_t>(i)].touch;
    // ApplyTouch marks the slot but does not remove it, so the loop's indices stay valid. Touches
    // already lifted are ignored there.
    ApplyTouch(t.fingerId, TouchPhase::Canceled, t.position);
  }
  for (SdlFinger& f : s.fingers) f.used = false;
  s.mouseDown = false;
  for (int k = 0; k < SDL_NUM_SCANCODES; ++k)
    if (s.keys[static_cast<size_t>(k)] && !s.keysUpPending[static_cast<size_t>(k)])
      SetKey(static_cast<SDL_Scancode>(k), false);
}

// With create set, an unknown instance gets the first free slot; null means that the slots are
// full. Slots do not move, so the pointer stays good.
Pad* FindPad(SDL_JoystickID instance, bool create) {
  State& s = S();
  for (Pad& p : s.pads)
    if (p.used && p.instance == instance) return &p;
  if (!create) return nullptr;
  for (Pad& p : s.pads)
    if (!p.used) {
      p = Pad{};
      p.used = true;
      p.instance = instance;
      return &p;
    }
  return nullptr;
}

// Recomputes the merged state of every button and records the presses.
void MergeButtons() {
  State& s = S();
  for (int b = 0; b < kButtonCount; ++b) {
    bool held = false;
    for (const Pad& p : s.pads) {
      if (!p.used) continue;
      held = held || p.buttons[static_cast<size_t>(b)];
      // SDL's stick y grows downwards, so a leftY of -20000 is past -16384 and holds kUp.
      switch (b) {
        case kUp:
          held = held || p.leftY <= -kAxisThreshold;
          break;
        case kDown:
          held = held || p.leftY >= kAxisThreshold;
          break;
        case kLeft:
          held = held || p.leftX <= -kAxisThreshold;
          break;
        case kRight:
          held = held || p.leftX >= kAxisThreshold;
          break;
        case kRightTrigger:
          held = held || p.rightTrigger >= kAxisThreshold;
          break;
        default:
          break;
      }
    }
    auto i = static_cast<size_t>(b);
    // The buttons array still has the merged value from before this change. A second pad pressing
    // a button that the first one holds therefore gives no new press.
    if (held && !s.buttons[i]) {
      s.buttonsDown[i] = true;
      s.deviceBeforePress = s.lastDevice;
      s.lastDevice = InputDevice::Gamepad;
      s.buttonsTaken[i] = false;
      if (s.backButtons[i]) s.back = true;
    }
    if (held) {
      s.buttons[i] = true;
      // Pressed again before the held-back release showed: the button simply stays held, with no
      // second press.
      s.buttonsUpPending[i] = false;
    } else if (s.buttons[i] && s.buttonsDown[i]) {
      s.buttonsUpPending[i] = true;  // pressed and let go within this frame: held for it
    } else {
      s.buttons[i] = false;
    }
  }
}

// Gives -1 for buttons the game does not read. The right trigger is missing here because SDL
// reports it as an axis.
int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return kA;
    case SDL_CONTROLLER_BUTTON_B:
      return kB;
    case SDL_CONTROLLER_BUTTON_X:
      return kX;
    case SDL_CONTROLLER_BUTTON_Y:
      return kY;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kRight;
    case SDL_CONTROLLER_BUTTON_START:
      return kStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return kBack;
    default:
      return -1;
  }
}

// Works by pointer distance, so p has to be an element of the State's pads.
int PadSlot(const Pad& p) { return static_cast<int>(&p - S().pads.data()); }

// The one path every pad change takes, from SDL or a feed; merges and reports real changes.
void SetPadButton(Pad& p, SDL_GameControllerButton sdlButton, bool down) {
  int b = ButtonFromSdl(static_cast<Uint8>(sdlButton));
  if (b < 0 || p.buttons[static_cast<size_t>(b)] == down) return;
  p.buttons[static_cast<size_t>(b)] = down;
  // Merged before the observer is told, so a hook that reads the input sees the new state.
  MergeButtons();
  if (Input::Observer* o = Watcher()) o->OnButton(PadSlot(p), sdlButton, down);
}

// Null means that the game does not read the axis; callers also use this as a test.
Sint16* AxisOf(Pad& p, SDL_GameControllerAxis axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return &p.leftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return &p.leftY;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return &p.rightTrigger;
    default:
      return nullptr;
  }
}

void SetPadAxis(Pad& p, SDL_GameControllerAxis axis, int value) {
  Sint16* field = AxisOf(p, axis);
  // Clamped before the cast, so a fed 40000 becomes 32767 instead of wrapping to a negative value.
  const auto v = static_cast<Sint16>(std::clamp(value, -32768, 32767));
  if (!field || *field == v) return;
  *field = v;
  MergeButtons();
  if (Input::Observer* o = Watcher()) o->OnAxis(PadSlot(p), axis, v);
}

// A removed pad lets go of everything first, so an observer sees the releases.
void ReleasePad(Pad& p) {
  // Covers the whole SDL range; SetPadButton skips the buttons that are not read or not down.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) SetPadButton(p, static_cast<SDL_GameControllerButton>(b), false);
  for (SDL_GameControllerAxis a :
       {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
    SetPadAxis(p, a, 0);
}

// The lookup without a warning, so IsButtonName can test a name without logging it.
int KnownButton(std::string_view name) {
  for (const ButtonName& b : kButtonNames)
    if (name == b.name) return b.button;
  return -1;
}

// The unknown gamepad button last warned of: a binding read every frame warns once.
std::string& ReportedButton() {
  static std::string reported;
  return reported;
}

int ButtonFromName(std::string_view name) {
  if (int b = KnownButton(name); b >= 0) return b;
  std::string& reported = ReportedButton();
  if (reported != name) {
    reported = std::string(name);
    Log::Warningf("unknown gamepad button '{}'", name);
  }
  return -1;
}

void HandleController(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For this event SDL puts a device index in which; the other controller events carry the
      // instance id. Pads are stored by instance, hence the conversion below.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) {
        Log::Warningf("gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
        return;
      }
      SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      Pad* p = FindPad(instance, true);
      if (!p) {
        // No free slot would keep the handle, so it is closed here.
        SDL_GameControllerClose(c);
        return;
      }
      p->controller = c;
      Log::Infof("gamepad connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      if (Pad* p = FindPad(e.cdevice.which, false)) {
        // Has to come before the slot is wiped, as the releases are found by comparing with its
        // old values.
        ReleasePad(*p);
        if (p->controller) SDL_GameControllerClose(p->controller);
        *p = Pad{};
        MergeButtons();
      }
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Checked first, so a button the game does not read does not use up a pad slot.
      if (ButtonFromSdl(e.cbutton.button) < 0) return;
      if (Pad* p = FindPad(e.cbutton.which, true))
        SetPadButton(*p, static_cast<SDL_GameControllerButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      // A scratch pad that only serves to ask whether the axis is read, before a slot is claimed.
      Pad probe;
      if (!AxisOf(probe, axis)) return;
      if (Pad* p = FindPad(e.caxis.which, true)) SetPadAxis(*p, axis, e.caxis.value);
      return;
    }
    default:
      return;
  }
}

}  // namespace

int Input::touchCount() { return S().count; }

const Touch& Input::GetTouch(int index) {
  if (index < 0 || index >= S().count) return kNoTouch;
  return S().slots[static_cast<size_t>(index)].touch;
}

bool Input::GetKey(SDL_Scancode key) {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && S().keys[key] && !S().keysTaken[key];
}
bool Input::GetKeyDown(SDL_Scancode key) {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && S().keysDown[key] && !S().keysTaken[key];
}
bool Input::GetKeyUp(SDL_Scancode key) {
  // Does not look at keysTaken, so the release of a key taken by the UI is still reported.
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && S().keysUp[key];
}
bool Input::GetKey(std::string_view name) { return GetKey(ScancodeFromName(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(ScancodeFromName(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(ScancodeFromName(name)); }

SDL_Scancode Input::ScancodeFromName(std::string_view name) {
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  // Bindings are read by name every frame; SDL finds a name by comparing it with every key's,
  // so each name is asked once and its answer kept (a handful of names: the bindings).
  struct NameHash {
    using is_transparent = void;
    // Together with is_transparent this lets find() take the string_view as it is, without
    // building a string on each lookup.
    size_t operator()(std::string_view n) const { return std::hash<std::string_view>{}(n); }
  };
  static std::unordered_map<std::string, SDL_Scancode, NameHash, std::equal_to<>> resolved;
  if (auto it = resolved.find(name); it != resolved.end()) return it->second;
  // The copy supplies the terminating zero that SDL needs and a string_view may lack.
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  // Unknown names are kept too, as SDL_SCANCODE_UNKNOWN, so they are not searched for again.
  resolved.emplace(std::string(name), code);
  return code;
}

unsigned Input::ModifiersAtDown(SDL_Scancode key) {
  // The stored bits outlast the frame, so without the keysDown test an old press would answer.
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || !S().keysDown[key]) return 0;
  return S().downModifiers[key];
}

SDL_Scancode Input::FirstKeyDown() {
  const State& s = S();
  for (int k = SDL_SCANCODE_UNKNOWN + 1; k < SDL_NUM_SCANCODES; ++k)
    if (s.keysDown[static_cast<size_t>(k)] && !s.keysTaken[static_cast<size_t>(k)]) return static_cast<SDL_Scancode>(k);
  return SDL_SCANCODE_UNKNOWN;
}

std::string Input::KeyName(SDL_Scancode key) {
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return {};
  return SDL_GetScancodeName(key);
}

bool Input::backKeyDown() { return S().back; }

// Aliases are tested at the moment of a press, so a change counts from the next press on and
// leaves a back press already recorded this frame alone.
void Input::SetBackAliases(const std::vector<std::string>& keys, const std::vector<std::string>& buttons) {
  State& s = S();
  s.backKeys.reset();
  s.backButtons.fill(false);
  for (const std::string& k : keys) {
    const SDL_Scancode code = ScancodeFromName(k);
    if (code == SDL_SCANCODE_UNKNOWN)
      Log::Warningf("back key '{}' is not a key name; left out", k);
    else
      s.backKeys[code] = true;
  }
  for (const std::string& b : buttons)
    if (int i = ButtonFromName(b); i >= 0) s.backButtons[static_cast<size_t>(i)] = true;
}

bool Input::GetButton(std::string_view name) {
  int b = ButtonFromName(name);
  return b >= 0 && S().buttons[static_cast<size_t>(b)] && !S().buttonsTaken[static_cast<size_t>(b)];
}

bool Input::GetButtonDown(std::string_view name) {
  int b = ButtonFromName(name);
  return b >= 0 && S().buttonsDown[static_cast<size_t>(b)] && !S().buttonsTaken[static_cast<size_t>(b)];
}

std::string_view Input::FirstButtonDown() {
  const State& s = S();
  for (const ButtonName& b : kButtonNames)
    if (s.buttonsDown[static_cast<size_t>(b.button)] && !s.buttonsTaken[static_cast<size_t>(b.button)]) return b.name;
  return {};
}

bool Input::IsButtonName(std::string_view name) { return KnownButton(name) >= 0; }

// Counts slots in use, which includes pads known only from feeds.
int Input::gamepadCount() {
  int n = 0;
  for (const Pad& p : S().pads) n += p.used ? 1 : 0;
  return n;
}

void Input::InitGamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warningf("gamepads unavailable: {}", SDL_GetError());
}

float Input::pixelsPerCm() {
  State& s = S();
  if (s.pixelsPerCmOverride > 0.0f) return s.pixelsPerCmOverride;
  if (s.displayPixelsPerCm <= 0.0f) {
    float dpi = 0.0f;
    // The display is asked only once video is running. The negated comparison also rejects a NaN.
    // The fallback gives 160 / 2.54, about 63 pixels per centimetre.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f))
      dpi = kDefaultDpi;
    // Kept from here on, the fallback included, until SetPixelsPerCm or Reset clears it.
    s.displayPixelsPerCm = dpi / kCmPerInch;
  }
  return s.displayPixelsPerCm;
}

void Input::SetPixelsPerCm(float pixelsPerCm) {
  S().pixelsPerCmOverride = pixelsPerCm > 0.0f ? pixelsPerCm : 0.0f;
  S().displayPixelsPerCm = 0.0f;
}

InputDevice Input::lastDevice() { return S().lastDevice; }

void Input::TouchWasForUi() {
  State& s = S();
  // If another device was pressed after the touch, that newer press stands.
  if (s.lastDevice == InputDevice::Touch) s.lastDevice = s.deviceBeforePress;
}

void Input::TakeKeyForUi(SDL_Scancode key) {
  State& s = S();
  // A key that is not held cannot be taken, because the mark ends with the release.
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || !s.keys[key]) return;
  s.keysTaken[key] = true;
  if (s.backKeys[key]) s.back = false;  // a back alias pressed for a control is the control's
  if (s.lastDevice == InputDevice::Keyboard) s.lastDevice = s.deviceBeforePress;
}

void Input::TakeButtonForUi(std::string_view name) {
  State& s = S();
  const int b = ButtonFromName(name);
  if (b < 0 || !s.buttons[static_cast<size_t>(b)]) return;
  s.buttonsTaken[static_cast<size_t>(b)] = true;
  if (s.backButtons[static_cast<size_t>(b)]) s.back = false;  // the pause button pressed for a control
  if (s.lastDevice == InputDevice::Gamepad) s.lastDevice = s.deviceBeforePress;
}

bool Input::TakeButtonAsBack(std::string_view name) {
  // Also false for an unknown name or a button already taken, so the index below is valid and a
  // second call in the same frame returns false.
  if (!GetButtonDown(name)) return false;
  State& s = S();
  s.buttonsTaken[static_cast<size_t>(ButtonFromName(name))] = true;
  s.back = true;
  return true;
}

Vec2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(Vec2 pixels) { S().screen = pixels; }

void Input::BeginFrame() {
  State& s = S();
  // Closes up the list in place: kept does not run ahead of i, so no unread slot is overwritten
  // and the order of the touches stays.
  int kept = 0;
  for (int i = 0; i < s.count; ++i) {
    Slot slot = s.slots[static_cast<size_t>(i)];
    // The end has been visible for a frame, so the touch goes and its id is free again.
    if (slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled) continue;
    slot.touch.deltaPosition = {};
    // Example: a tap within frame 1 reads Began there, Ended in frame 2, and is gone in frame 3.
    if (slot.endPending) {
      slot.touch.phase = slot.pendingPhase;
      slot.endPending = false;
    } else {
      slot.touch.phase = TouchPhase::Stationary;
    }
    s.slots[static_cast<size_t>(kept++)] = slot;
  }
  s.count = kept;
  s.keysDown.reset();
  // The order counts: the pending releases become this frame's up edges, then leave keys, and only
  // then are they cleared.
  s.keysUp = s.keysUpPending;
  s.keys &= ~s.keysUpPending;
  s.keysUpPending.reset();
  s.back = false;
  s.buttonsDown.fill(false);
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttonsUpPending[i]) s.buttons[i] = s.buttonsUpPending[i] = false;
  // A taken key is the UI's until it is let go.
  s.keysTaken &= s.keys;
  // Has to follow the pending releases above, so a button that goes up now loses its mark in the
  // same step.
  for (size_t i = 0; i < s.buttons.size(); ++i) s.buttonsTaken[i] = s.buttonsTaken[i] && s.buttons[i];
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  State& s = S();
  switch (e.type) {
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
      for (SdlFinger& f : s.fingers) {
        if (f.used) continue;
        int id = FreeId();
        // Tracked only if the list took it. A touch that ended this frame still fills a place, so
        // a new finger can be refused even with a free record; its later motion and lift then
        // match nothing and are ignored.
        if (ApplyTouch(id, TouchPhase::Began, FingerPixels(e.tfinger.x, e.tfinger.y))) {
          f = SdlFinger{true, e.tfinger.touchId, e.tfinger.fingerId, id};
          s.pointer = 0;
        }
        return;
      }
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      for (SdlFinger& f : s.fingers) {
        if (!f.used || f.device != e.tfinger.touchId || f.finger != e.tfinger.fingerId) continue;
        bool up = e.type == SDL_FINGERUP;
        ApplyTouch(f.id, up ? TouchPhase::Ended : TouchPhase::Moved, FingerPixels(e.tfinger.x, e.tfinger.y));
        // The record is free at once, while the touch itself stays listed until its end has been
        // shown.
        if (up) f.used = false;
        return;
      }
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
      // SDL also sends fingers as mouse events; those are skipped here, or a finger would count
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      // The mouse uses id 0. If a touch with that id is still listed, the press is refused and
      // mouseDown stays false, so the drag and release that follow are ignored as well.
      if (!s.mouseDown && !RealFingerDown())
        s.mouseDown = ApplyTouch(0, TouchPhase::Began, MousePixels(e.button.x, e.button.y));
      if (s.mouseDown) s.pointer = 1;
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) return;
      ApplyTouch(0, TouchPhase::Moved, MousePixels(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) return;
      ApplyTouch(0, TouchPhase::Ended, MousePixels(e.button.x, e.button.y));
      s.mouseDown = false;
      return;
    case SDL_KEYDOWN:
      // Key repeats from the system are not new presses.
      if (!e.key.repeat) SetKey(e.key.keysym.scancode, true);
      return;
    case SDL_KEYUP:
      SetKey(e.key.keysym.scancode, false);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        s.screen = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        CancelAll();  // the lifts will go to another window and never reach us
      return;
    default:
      HandleController(e);
      return;
  }
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 pixelPos) {
  // A touch that was refused leaves the pointer kind unchanged.
  if (ApplyTouch(fingerId, phase, pixelPos) && phase == TouchPhase::Began) S().pointer = 0;
}

bool Input::pointerIsMouse() {
  const int pointer = S().pointer;
  if (pointer >= 0) return pointer == 1;
  const std::string_view platform = SDL_GetPlatform();
  return platform != "Android" && platform != "iOS";
}

void Input::FeedKey(SDL_Scancode key, bool down) { SetKey(key, down); }

void Input::FeedBack() {
  // Sets both edges without setting keys, so the press needs no release: the next BeginFrame
  // clears it. The observer hears OnBack and not OnKey, and lastDevice does not change.
  State& s = S();
  s.keysDown[SDL_SCANCODE_AC_BACK] = true;
  s.keysUp[SDL_SCANCODE_AC_BACK] = true;
  s.back = true;
  if (s.observer) s.observer->OnBack();
}

namespace {
// A fed pad slot counts as connected from its first feed on; it matches no SDL controller.
Pad* FedPad(int pad) {
  if (pad < 0 || pad >= kMaxPads) return nullptr;
  // A slot that a real controller holds is fed as it is, on top of what that controller reports.
  Pad& p = S().pads[static_cast<size_t>(pad)];
  if (!p.used) {
    p = Pad{};
    p.used = true;
  }
  return &p;
}
}  // namespace

void Input::FeedButton(int pad, SDL_GameControllerButton button, bool down) {
  // Tested before FedPad, so a button that is not read does not make the slot count as connected.
  if (ButtonFromSdl(static_cast<Uint8>(button)) < 0) return;
  if (Pad* p = FedPad(pad)) SetPadButton(*p, button, down);
}

void Input::FeedAxis(int pad, SDL_GameControllerAxis axis, int value) {
  Pad probe;
  if (!AxisOf(probe, axis)) return;
  if (Pad* p = FedPad(pad)) SetPadAxis(*p, axis, value);
}

void Input::SetObserver(Observer* observer) { S().observer = observer; }

void Input::Reset() {
  State& s = S();
  for (Pad& p : s.pads)
    if (p.controller) SDL_GameControllerClose(p.controller);
  Observer* observer = s.observer;
  // Replaces the state directly, so the observer is told of no releases. The controller handles
  // had to be closed first, since they are lost here.
  s = State{};
  s.observer = observer;
}

void Input::ResetProcessState() {
  // A game that quit SDL has closed its pads with it: their handles are only dropped.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (Pad& p : S().pads) p.controller = nullptr;
  // Comes after the handles were dropped, so Reset does not close them a second time, and before
  // the observer is cleared, since Reset puts it back.
  Reset();
  S().observer = nullptr;
  ReportedButton().clear();
}

}  // namespace engine

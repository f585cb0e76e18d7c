/*
 * Merges touch, keyboard and gamepad into two class-wide values: inputState (jump, slide or a fire
 * swipe) and attackPressed (fire held). Swipes arrive through the subscription made in Init; each
 * frame Update lets the touch pass set or clear the values and then the key pass write over them.
 * The other half manages bindings: Awake pads the template's lists to their slot counts, remembers
 * them and lays the stored choices on top. A later change is stored, counted in the bindings
 * version and passed on to the back aliases.
 */
#include "player/NinjaInput.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UIEventSystem.h"
#include "player/SwipeDetector.h"
#include "progress/DataStorage.h"

void NinjaInput::Deserialize(const engine::Fields& fields) {
  fields.Get("jumpKeys", jumpKeys);
  fields.Get("slideKeys", slideKeys);
  fields.Get("fireKeys", fireKeys);
  fields.Get("jumpButtons", jumpButtons);
  fields.Get("slideButtons", slideButtons);
  fields.Get("fireButtons", fireButtons);
  fields.Get("pauseKeys", pauseKeys);
  fields.Get("pauseButtons", pauseButtons);
}

void NinjaInput::Awake() {
  _instance = this;
  // Comes first because LoadBindings writes into the lists by slot index, and a shorter template
  // list would be written past its end.
  PadSlots();
  // Copied before the stored choices are loaded; otherwise ResetBindings would bring back the
  // player's choices instead of the template's. The action's numeric value is the index, so it
  // must stay within the four entries.
  for (InputAction a : kInputActions) {
    m_templateKeys[static_cast<int>(a)] = KeysOf(a);
    m_templateButtons[static_cast<int>(a)] = ButtonsOf(a);
  }
  LoadBindings();
  ApplyBackAliases();
}

void NinjaInput::OnDestroy() {
  // The detector's object is looked up by id first, because the plain pointer cannot tell whether
  // the detector has already been released.
  if (m_subscribedTo && world().Get(m_subscribedToObject)) m_subscribedTo->onSwipeDeteced.Unsubscribe(m_subscription);
  m_subscribedTo = nullptr;
  // Only the current instance clears the shared state. When a newer component has already taken
  // over, destroying the older one leaves the newer one's aliases in place.
  if (_instance == this) {
    _instance = nullptr;
    engine::Input::SetBackAliases({}, {});
  }
}

// May be called again: the old subscription is dropped before a new one is made, so a swipe is not
// handled twice. A null detector keeps the one already set.
void NinjaInput::Init(SwipeDetector* detector) {
  if (detector) swipeDetector = detector;
  if (m_subscribedTo && world().Get(m_subscribedToObject)) m_subscribedTo->onSwipeDeteced.Unsubscribe(m_subscription);
  m_subscribedTo = nullptr;
  if (swipeDetector) {
    m_subscription = swipeDetector->onSwipeDeteced.Subscribe(
        [this](SwipeDirection direction, int finger) { Swipe(direction, finger); });
    m_subscribedTo = swipeDetector;
    m_subscribedToObject = swipeDetector->gameObject().id();
  }
  inputState = NinjaInputState::NONE;
  attackPressed = false;
  m_keyState = NinjaInputState::NONE;
  m_keyFiring = false;
  SetSwipeType(SwipeDetectScreen::Left);
}

void NinjaInput::SetSwipeType(SwipeDetectScreen type) {
  swipeDetectScreen = type;
  if (swipeDetector) swipeDetector->swipeDetectScreen = type;
}

bool NinjaInput::IsInputAttacking() { return inputState == NinjaInputState::PRESSING_ATTACK || attackPressed; }

// The value set here stays after the swipe itself until the touch pass sees the finger end or no
// finger down. The finger is recorded for every direction, also when the value is left alone.
void NinjaInput::Swipe(SwipeDirection direction, int fingerID) {
  swipeTouchID = fingerID;
  switch (direction) {
    case SwipeDirection::Up:
      inputState = NinjaInputState::PRESSING_JUMP;
      break;
    case SwipeDirection::Down:
      inputState = NinjaInputState::PRESSING_SLIDE;
      break;
    case SwipeDirection::Right:
      // In the Left and Right schemes one half of the screen fires, so a right swipe changes
      // nothing there.
      if (swipeDetectScreen == SwipeDetectScreen::All) inputState = NinjaInputState::PRESSING_ATTACK;
      break;
    default:
      break;
  }
}

bool NinjaInput::IsAttackScreenSide(SwipeDetectScreen scheme, float startX, float screenWidth) {
  switch (scheme) {
    case SwipeDetectScreen::Left:
      // The comparison is strict: at a width of 800, a start at 500 is in the fire area and one at
      // exactly 400 is not, in either scheme.
      return startX > 0.5f * screenWidth;
    case SwipeDetectScreen::Right:
      return startX < 0.5f * screenWidth;
    case SwipeDetectScreen::All:
      break;
  }
  return false;
}

// The order matters: with no finger down the touch pass resets inputState, and the key pass then
// puts a held key's value back within the same frame.
void NinjaInput::Update() {
  TouchPass();
  KeyPass();
}

void NinjaInput::TouchPass() {
  using engine::TouchPhase;
  const int count = engine::Input::touchCount();
  if (count == 0) inputState = NinjaInputState::NONE;
  auto ending = [](const engine::Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; };

  // This scheme has no fire area and no tap to jump. A swipe's value holds until the first touch
  // ends, and attackPressed is left to the keys.
  if (swipeDetectScreen == SwipeDetectScreen::All) {
    if (count > 0 && inputState != NinjaInputState::NONE && ending(engine::Input::GetTouch(0)))
      inputState = NinjaInputState::NONE;
    return;
  }

  const float width = engine::Input::screenSize().x;
  // With any other setting, a touch jumps only by an up swipe.
  const bool tapToJump = DataStorage::jumpControlSetting() == 0;
  for (int i = 0; i < count; ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    // A press on a button (pause, resume, the intro card's start) is the button's: it neither
    // jumps nor throws.
    if (touch.phase == TouchPhase::Began && engine::UIEventSystem::ButtonAt(world(), touch.position)) continue;
    // Judged by where the touch started, so a finger that drags across the middle keeps its role
    // until it is lifted.
    if (IsAttackScreenSide(swipeDetectScreen, touch.startPosition.x, width)) {
      // While fire is already held, by a finger or a key, a further touch in the area does not
      // take it over.
      if (!attackPressed && touch.phase == TouchPhase::Began) {
        attackPressed = true;
        attackInput = touch.fingerId;
        // A jump or slide that another finger holds ends when firing starts.
        inputState = NinjaInputState::NONE;
      } else if (touch.fingerId == attackInput && ending(touch)) {
        attackPressed = false;
      }
    } else if (tapToJump && touch.phase == TouchPhase::Began) {
      inputState = NinjaInputState::PRESSING_JUMP;
    }
    // Lifting a finger other than the last swipe's leaves the value standing while any finger
    // remains down.
    if (touch.fingerId == swipeTouchID && ending(touch)) inputState = NinjaInputState::NONE;
  }
}

bool NinjaInput::AnyKey(const std::vector<std::string>& keys, bool (*test)(std::string_view)) {
  for (const std::string& k : keys)
    if (test(k)) return true;
  return false;
}

// Works out which movement key is in force, publishes it to inputState, and then handles fire on
// its own, so a key can fire while another jumps or slides.
void NinjaInput::KeyPass() {
  using engine::Input;
  auto keyDown = [](std::string_view n) { return Input::GetKeyDown(n); };
  auto keyHeld = [](std::string_view n) { return Input::GetKey(n); };
  auto padDown = [](std::string_view n) { return Input::GetButtonDown(n); };
  auto padHeld = [](std::string_view n) { return Input::GetButton(n); };

  const bool jumpDown = AnyKey(jumpKeys, keyDown) || AnyKey(jumpButtons, padDown);
  const bool slideDown = AnyKey(slideKeys, keyDown) || AnyKey(slideButtons, padDown);
  const bool jumpHeld = AnyKey(jumpKeys, keyHeld) || AnyKey(jumpButtons, padHeld);
  const bool slideHeld = AnyKey(slideKeys, keyHeld) || AnyKey(slideButtons, padHeld);
  const bool fireHeld = AnyKey(fireKeys, keyHeld) || AnyKey(fireButtons, padHeld);

  // The latest press wins while its key is held; letting go falls back to the other held key.
  const NinjaInputState before = m_keyState;
  // Jump wins when both go down in the same frame.
  if (jumpDown)
    m_keyState = NinjaInputState::PRESSING_JUMP;
  else if (slideDown)
    m_keyState = NinjaInputState::PRESSING_SLIDE;
  // With slide held, pressing jump gives jump, and letting jump go gives slide again without a new
  // press.
  if (m_keyState == NinjaInputState::PRESSING_JUMP && !jumpHeld)
    m_keyState = slideHeld ? NinjaInputState::PRESSING_SLIDE : NinjaInputState::NONE;
  if (m_keyState == NinjaInputState::PRESSING_SLIDE && !slideHeld)
    m_keyState = jumpHeld ? NinjaInputState::PRESSING_JUMP : NinjaInputState::NONE;
  if (m_keyState != NinjaInputState::NONE) {
    // Without fingers the touch pass has just cleared inputState, so a held key is written and
    // stamped anew each frame. At release, a fixedTime equal to the stamp therefore means that no
    // step has run since the last write.
    if (inputState != m_keyState) m_keyStatePublishedAt = engine::Time::fixedTime;
    inputState = m_keyState;
  } else if (before != NinjaInputState::NONE) {
    // The ninja reads the value at its physics steps: a press let go before any step ran since
    // it was written stays one more frame (over the touch pass's NONE when no finger is down),
    // so a quick tap is not lost between steps. While the game is frozen no step comes; a press
    // then is simply let go.
    const bool unseen = engine::Time::fixedTime == m_keyStatePublishedAt && engine::Time::timeScale > 0.0f;
    if (unseen && (inputState == before || inputState == NinjaInputState::NONE)) {
      // Restoring m_keyState as well makes the next frame come through this branch again, so the
      // press lasts until a step has run. The stamp stays as it was.
      m_keyState = before;
      inputState = before;
    } else if (inputState == before) {
      // Cleared only while it is still the key's own value; a different one written by a touch
      // stays.
      inputState = NinjaInputState::NONE;
    }
  }

  // m_keyFiring notes that a key raised the flag, so letting go of the key does not end a press
  // that a finger started.
  if (fireHeld && !attackPressed) {
    attackPressed = true;
    m_keyFiring = true;
  } else if (!fireHeld && m_keyFiring) {
    m_keyFiring = false;
    attackPressed = false;
  }
}

std::vector<std::string>& NinjaInput::KeysOf(InputAction action) {
  switch (action) {
    case InputAction::Jump:
      return jumpKeys;
    case InputAction::Slide:
      return slideKeys;
    case InputAction::Fire:
      return fireKeys;
    case InputAction::Pause:
      return pauseKeys;
  }
  return jumpKeys;
}

// Shares the switch of the non-const overload, which only picks a list and changes nothing.
const std::vector<std::string>& NinjaInput::KeysOf(InputAction action) const {
  return const_cast<NinjaInput*>(this)->KeysOf(action);
}

std::vector<std::string>& NinjaInput::ButtonsOf(InputAction action) {
  switch (action) {
    case InputAction::Jump:
      return jumpButtons;
    case InputAction::Slide:
      return slideButtons;
    case InputAction::Fire:
      return fireButtons;
    case InputAction::Pause:
      return pauseButtons;
  }
  return jumpButtons;
}

const std::vector<std::string>& NinjaInput::ButtonsOf(InputAction action) const {
  return const_cast<NinjaInput*>(this)->ButtonsOf(action);
}

std::string NinjaInput::LegacyBindingPreferenceKey(InputAction action, bool gamepad) {
  std::string key = gamepad ? "BIND_PAD_" : "BIND_KEY_";
  // toupper accepts only unsigned char values and EOF, so a possibly negative char is converted
  // first.
  for (char c : InputActionName(action)) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

std::string NinjaInput::BindingPreferenceKey(InputAction action, bool gamepad, int slot) {
  return LegacyBindingPreferenceKey(action, gamepad) + "_" + std::to_string(slot + 1);
}

namespace {
// Empty names are skipped, so an empty slot never counts as a match.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (!n.empty() && n == name) return true;
  return false;
}

bool KnownName(const std::string& name, bool gamepad) {
  return gamepad ? engine::Input::IsButtonName(name) : engine::Input::ScancodeFromName(name) != SDL_SCANCODE_UNKNOWN;
}
}  // namespace

// One name for three key slots gains two empty ones; five names are reported and cut to the first
// three.
void NinjaInput::PadSlots() {
  for (InputAction a : kInputActions) {
    for (bool gamepad : {false, true}) {
      std::vector<std::string>& names = gamepad ? ButtonsOf(a) : KeysOf(a);
      const auto slots = static_cast<size_t>(SlotCount(gamepad));
      if (names.size() > slots)
        engine::Log::DataError("NinjaInput", std::string(InputActionName(a)) + (gamepad ? "Buttons" : "Keys"),
                               fmt::format("{} names for {} slots; the rest are left out", names.size(), slots));
      names.resize(slots);
    }
  }
}

// All checks come before the first write, so a refusal leaves the lists, the preferences and the
// version as they were.
NinjaInput::RebindResult NinjaInput::Rebind(InputAction action, bool gamepad, int slot, const std::string& name,
                                            InputAction* takenBy) {
  if (slot < 0 || slot >= SlotCount(gamepad)) return RebindResult::Unknown;
  std::string canonical;
  if (gamepad) {
    if (!engine::Input::IsButtonName(name)) return RebindResult::Unknown;
    canonical = name;
  } else {
    const SDL_Scancode code = engine::Input::ScancodeFromName(name);
    if (code == SDL_SCANCODE_UNKNOWN) return RebindResult::Unknown;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK || code == SDL_SCANCODE_F11)
      return RebindResult::Reserved;
    // Kept under the name belonging to the scancode rather than as passed in, because bindings are
    // compared as plain strings.
    canonical = engine::Input::KeyName(code);
  }
  for (InputAction other : kInputActions) {
    if (other == action || !Contains(gamepad ? ButtonsOf(other) : KeysOf(other), canonical)) continue;
    if (takenBy) *takenBy = other;
    return RebindResult::Taken;
  }
  std::vector<std::string>& names = gamepad ? ButtonsOf(action) : KeysOf(action);
  // Must run before the slot is written, or it would empty the new entry too. With Up, W, Space,
  // putting Space in slot 0 gives Space, W and an empty slot.
  for (std::string& n : names)
    if (n == canonical) n.clear();  // moved from another slot of the same action
  names[static_cast<size_t>(slot)] = canonical;
  StoreBindings(action, gamepad);
  ++s_bindingsVersion;
  ApplyBackAliases();
  return RebindResult::Done;
}

NinjaInput::RebindResult NinjaInput::ClearSlot(InputAction action, bool gamepad, int slot) {
  if (slot < 0 || slot >= SlotCount(gamepad)) return RebindResult::Unknown;
  std::vector<std::string>& names = gamepad ? ButtonsOf(action) : KeysOf(action);
  std::string& name = names[static_cast<size_t>(slot)];
  // Clearing an empty slot succeeds without storing anything or raising the version, even for an
  // action with one binding.
  if (name.empty()) return RebindResult::Done;
  int bound = 0;
  for (const std::string& n : names) bound += n.empty() ? 0 : 1;
  if (bound <= 1) return RebindResult::LastBinding;
  name.clear();
  StoreBindings(action, gamepad);
  ++s_bindingsVersion;
  ApplyBackAliases();
  return RebindResult::Done;
}

// Empty slots are written too: a stored empty name means cleared and overrides the template at
// loading, whereas an absent key leaves the template's name.
void NinjaInput::StoreBindings(InputAction action, bool gamepad) const {
  const std::vector<std::string>& names = gamepad ? ButtonsOf(action) : KeysOf(action);
  for (int i = 0; i < SlotCount(gamepad); ++i)
    engine::Preferences::SetString(BindingPreferenceKey(action, gamepad, i), names[static_cast<size_t>(i)]);
  engine::Preferences::DeleteKey(LegacyBindingPreferenceKey(action, gamepad));
}

void NinjaInput::ResetBindings() {
  for (InputAction a : kInputActions) {
    KeysOf(a) = m_templateKeys[static_cast<int>(a)];
    ButtonsOf(a) = m_templateButtons[static_cast<int>(a)];
    // The keys are deleted, not overwritten with the template's names, so the next load takes
    // whatever the template then holds.
    for (bool gamepad : {false, true}) {
      engine::Preferences::DeleteKey(LegacyBindingPreferenceKey(a, gamepad));
      for (int i = 0; i < SlotCount(gamepad); ++i) engine::Preferences::DeleteKey(BindingPreferenceKey(a, gamepad, i));
    }
  }
  ++s_bindingsVersion;
  ApplyBackAliases();
}

void NinjaInput::LoadBindings() {
  const std::string file = engine::Preferences::path().string();
  auto refuse = [&](const std::string& key, const std::string& name, bool gamepad) {
    engine::Log::DataError(
        file, key,
        fmt::format("'{}' is not a {}; the default binding is kept", name, gamepad ? "gamepad button" : "key name"));
  };
  for (InputAction a : kInputActions) {
    for (bool gamepad : {false, true}) {
      std::vector<std::string>& names = gamepad ? ButtonsOf(a) : KeysOf(a);
      bool perSlot = false;
      for (int i = 0; i < SlotCount(gamepad); ++i) {
        const std::string key = BindingPreferenceKey(a, gamepad, i);
        if (!engine::Preferences::HasKey(key)) continue;
        // Set even when the name turns out to be refused: one per-slot key is enough for the older
        // form to be ignored.
        perSlot = true;
        const std::string name = engine::Preferences::GetString(key);
        if (name.empty() || KnownName(name, gamepad))
          names[static_cast<size_t>(i)] = name;
        else
          refuse(key, name, gamepad);
      }
      const std::string legacy = LegacyBindingPreferenceKey(a, gamepad);
      if (perSlot || !engine::Preferences::HasKey(legacy)) continue;
      // The older form: the action had only this one key (button).
      const std::string name = engine::Preferences::GetString(legacy);
      if (!KnownName(name, gamepad)) {
        refuse(legacy, name, gamepad);
        continue;
      }
      // The older form replaces the whole list: with Up, W, Space in the template, a stored J
      // gives J and two empty slots.
      std::fill(names.begin(), names.end(), std::string());
      names[0] = name;
    }
  }
  ++s_bindingsVersion;
}

// Needed after each binding change, since the engine is handed copies of the pause lists. Empty
// slots are left out.
void NinjaInput::ApplyBackAliases() const {
  auto bound = [](const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
      if (!n.empty()) out.push_back(n);
    return out;
  };
  engine::Input::SetBackAliases(bound(pauseKeys), bound(pauseButtons));
}

#include "player/NinjaInput.h"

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
  for (InputAction a : kInputActions) {
    m_templateKeys[static_cast<int>(a)] = KeysOf(a);
    m_templateButtons[static_cast<int>(a)] = ButtonsOf(a);
  }
  LoadBindings();
  ApplyBackAliases();
}

void NinjaInput::OnDestroy() {
  if (m_subscribedTo && world().Get(m_subscribedToObject)) m_subscribedTo->onSwipeDeteced.Unsubscribe(m_subscription);
  m_subscribedTo = nullptr;
  if (_instance == this) {
    _instance = nullptr;
    engine::Input::SetBackAliases({}, {});
  }
}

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
      if (swipeDetectScreen == SwipeDetectScreen::All) inputState = NinjaInputState::PRESSING_ATTACK;
      break;
    default:
      break;
  }
}

bool NinjaInput::IsAttackScreenSide(SwipeDetectScreen scheme, float startX, float screenWidth) {
  switch (scheme) {
    case SwipeDetectScreen::Left:
      return startX > 0.5f * screenWidth;
    case SwipeDetectScreen::Right:
      return startX < 0.5f * screenWidth;
    case SwipeDetectScreen::All:
      break;
  }
  return false;
}

void NinjaInput::Update() {
  TouchPass();
  KeyPass();
}

void NinjaInput::TouchPass() {
  using engine::TouchPhase;
  const int count = engine::Input::touchCount();
  if (count == 0) inputState = NinjaInputState::NONE;
  auto ending = [](const engine::Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; };

  if (swipeDetectScreen == SwipeDetectScreen::All) {
    if (count > 0 && inputState != NinjaInputState::NONE && ending(engine::Input::GetTouch(0)))
      inputState = NinjaInputState::NONE;
    return;
  }

  const float width = engine::Input::screenSize().x;
  const bool tapToJump = DataStorage::jumpControlSetting() == 0;
  for (int i = 0; i < count; ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    // A press on a button (pause, resume, the intro card's start) is the button's: it neither
    // jumps nor throws.
    if (touch.phase == TouchPhase::Began && engine::UIEventSystem::ButtonAt(world(), touch.position)) continue;
    if (IsAttackScreenSide(swipeDetectScreen, touch.startPosition.x, width)) {
      if (!attackPressed && touch.phase == TouchPhase::Began) {
        attackPressed = true;
        attackInput = touch.fingerId;
        inputState = NinjaInputState::NONE;
      } else if (touch.fingerId == attackInput && ending(touch)) {
        attackPressed = false;
      }
    } else if (tapToJump && touch.phase == TouchPhase::Began) {
      inputState = NinjaInputState::PRESSING_JUMP;
    }
    if (touch.fingerId == swipeTouchID && ending(touch)) inputState = NinjaInputState::NONE;
  }
}

bool NinjaInput::AnyKey(const std::vector<std::string>& keys, bool (*test)(std::string_view)) {
  for (const std::string& k : keys)
    if (test(k)) return true;
  return false;
}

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
  if (jumpDown)
    m_keyState = NinjaInputState::PRESSING_JUMP;
  else if (slideDown)
    m_keyState = NinjaInputState::PRESSING_SLIDE;
  if (m_keyState == NinjaInputState::PRESSING_JUMP && !jumpHeld)
    m_keyState = slideHeld ? NinjaInputState::PRESSING_SLIDE : NinjaInputState::NONE;
  if (m_keyState == NinjaInputState::PRESSING_SLIDE && !slideHeld)
    m_keyState = jumpHeld ? NinjaInputState::PRESSING_JUMP : NinjaInputState::NONE;
  if (m_keyState != NinjaInputState::NONE) {
    if (inputState != m_keyState) m_keyStatePublishedAt = engine::Time::fixedTime;
    inputState = m_keyState;
  } else if (before != NinjaInputState::NONE) {
    // The ninja reads the value at its physics steps: a press let go before any step ran since
    // it was written stays one more frame (over the touch pass's NONE when no finger is down),
    // so a quick tap is not lost between steps. While the game is frozen no step comes; a press
    // then is simply let go.
    const bool unseen = engine::Time::fixedTime == m_keyStatePublishedAt && engine::Time::timeScale > 0.0f;
    if (unseen && (inputState == before || inputState == NinjaInputState::NONE)) {
      m_keyState = before;
      inputState = before;
    } else if (inputState == before) {
      inputState = NinjaInputState::NONE;
    }
  }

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

std::string NinjaInput::BindingPreferenceKey(InputAction action, bool gamepad) {
  std::string key = gamepad ? "BIND_PAD_" : "BIND_KEY_";
  for (char c : InputActionName(action)) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

namespace {
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}
}  // namespace

NinjaInput::RebindResult NinjaInput::Rebind(InputAction action, bool gamepad, const std::string& name,
                                            InputAction* takenBy) {
  std::string canonical;
  if (gamepad) {
    if (!engine::Input::IsButtonName(name)) return RebindResult::Unknown;
    canonical = name;
  } else {
    const SDL_Scancode code = engine::Input::ScancodeFromName(name);
    if (code == SDL_SCANCODE_UNKNOWN) return RebindResult::Unknown;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK || code == SDL_SCANCODE_F11)
      return RebindResult::Reserved;
    canonical = engine::Input::KeyName(code);
  }
  for (InputAction other : kInputActions) {
    if (other == action || !Contains(gamepad ? ButtonsOf(other) : KeysOf(other), canonical)) continue;
    if (takenBy) *takenBy = other;
    return RebindResult::Taken;
  }
  (gamepad ? ButtonsOf(action) : KeysOf(action)) = {canonical};
  engine::Preferences::SetString(BindingPreferenceKey(action, gamepad), canonical);
  ApplyBackAliases();
  return RebindResult::Done;
}

void NinjaInput::ResetBindings() {
  for (InputAction a : kInputActions) {
    KeysOf(a) = m_templateKeys[static_cast<int>(a)];
    ButtonsOf(a) = m_templateButtons[static_cast<int>(a)];
    engine::Preferences::DeleteKey(BindingPreferenceKey(a, false));
    engine::Preferences::DeleteKey(BindingPreferenceKey(a, true));
  }
  ApplyBackAliases();
}

void NinjaInput::LoadBindings() {
  for (InputAction a : kInputActions) {
    for (bool gamepad : {false, true}) {
      const std::string key = BindingPreferenceKey(a, gamepad);
      if (!engine::Preferences::HasKey(key)) continue;
      const std::string name = engine::Preferences::GetString(key);
      const bool known =
          gamepad ? engine::Input::IsButtonName(name) : engine::Input::ScancodeFromName(name) != SDL_SCANCODE_UNKNOWN;
      if (!known) {
        engine::Log::DataError(engine::Preferences::path().string(), key,
                               fmt::format("'{}' is not a {}; the default binding is kept", name,
                                           gamepad ? "gamepad button" : "key name"));
        continue;
      }
      (gamepad ? ButtonsOf(a) : KeysOf(a)) = {name};
    }
  }
}

void NinjaInput::ApplyBackAliases() const { engine::Input::SetBackAliases(pauseKeys, pauseButtons); }

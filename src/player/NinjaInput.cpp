#include "player/NinjaInput.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "player/SwipeDetector.h"
#include "storage/DataStorage.h"

void NinjaInput::Deserialize(const engine::Fields& fields) {
  fields.Get("jumpKeys", jumpKeys);
  fields.Get("slideKeys", slideKeys);
  fields.Get("fireKeys", fireKeys);
  fields.Get("jumpButtons", jumpButtons);
  fields.Get("slideButtons", slideButtons);
  fields.Get("fireButtons", fireButtons);
}

void NinjaInput::Awake() { _instance = this; }

void NinjaInput::OnDestroy() {
  if (m_subscribedTo && world().Get(m_subscribedToObject)) m_subscribedTo->onSwipeDeteced.Unsubscribe(m_subscription);
  m_subscribedTo = nullptr;
  if (_instance == this) _instance = nullptr;
}

void NinjaInput::Init(SwipeDetector* detector) {
  if (detector) swipeDetector = detector;
  if (m_subscribedTo && world().Get(m_subscribedToObject)) m_subscribedTo->onSwipeDeteced.Unsubscribe(m_subscription);
  m_subscribedTo = nullptr;
  if (swipeDetector) {
    m_subscription =
        swipeDetector->onSwipeDeteced.Subscribe([this](SwipeDirection direction, int finger) { Swipe(direction, finger); });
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
    case SwipeDirection::Up: inputState = NinjaInputState::PRESSING_JUMP; break;
    case SwipeDirection::Down: inputState = NinjaInputState::PRESSING_SLIDE; break;
    case SwipeDirection::Right:
      if (swipeDetectScreen == SwipeDetectScreen::All) inputState = NinjaInputState::PRESSING_ATTACK;
      break;
    default: break;
  }
}

bool NinjaInput::IsAttackScreenSide(SwipeDetectScreen scheme, float startX, float screenWidth) {
  switch (scheme) {
    case SwipeDetectScreen::Left: return startX > 0.5f * screenWidth;
    case SwipeDetectScreen::Right: return startX < 0.5f * screenWidth;
    case SwipeDetectScreen::All: break;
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
  if (jumpDown) m_keyState = NinjaInputState::PRESSING_JUMP;
  else if (slideDown) m_keyState = NinjaInputState::PRESSING_SLIDE;
  if (m_keyState == NinjaInputState::PRESSING_JUMP && !jumpHeld)
    m_keyState = slideHeld ? NinjaInputState::PRESSING_SLIDE : NinjaInputState::NONE;
  if (m_keyState == NinjaInputState::PRESSING_SLIDE && !slideHeld)
    m_keyState = jumpHeld ? NinjaInputState::PRESSING_JUMP : NinjaInputState::NONE;
  if (m_keyState != NinjaInputState::NONE) inputState = m_keyState;
  else if (before != NinjaInputState::NONE && inputState == before) inputState = NinjaInputState::NONE;

  if (fireHeld && !attackPressed) {
    attackPressed = true;
    m_keyFiring = true;
  } else if (!fireHeld && m_keyFiring) {
    m_keyFiring = false;
    attackPressed = false;
  }
}

// NinjaInput's touch pass under the three schemes and both jump controls, and the desktop keys
// that feed the same values.
#include "player/NinjaScene.h"

namespace ninjatest {
namespace {

using engine::TouchPhase;

// Each test feeds one frame of touches, keys or pad buttons through Frame, then reads the static
// values that NinjaInput leaves behind. Inputs build on each other within a test: a finger or key
// counts as held until its Ended or key-up event is sent, so the order of the frames is part of
// what is checked.
class NinjaInputPass : public NinjaScene {
 protected:
  void SetUp() override {
    NinjaScene::SetUp();
    MakeNinja();
  }
  // Sends n Moved events, one per frame, each placed from the starting y and not from the previous
  // event. The caller must send Began at (x, y) first. A negative dy swipes down, because y grows
  // upwards.
  void SwipeFrames(int finger, float x, float y, float dy, int n) {
    for (int i = 1; i <= n; ++i) Frame([&] { Touch(finger, TouchPhase::Moved, x, y + dy * static_cast<float>(i)); });
  }
};

TEST_F(NinjaInputPass, TapOnTheSwipeHalfJumpsAndADownSwipeByThatFingerReplacesItWithSlide) {
  Frame([] { Touch(0, TouchPhase::Began, kLeftX, 500); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
  // The finger goes through y 440, 380 and 320, which is why the Ended event below is sent at 320.
  SwipeFrames(0, kLeftX, 500, -60, 3);
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_SLIDE);
  EXPECT_EQ(NinjaInput::swipeTouchID, 0);
  Frame([] { Touch(0, TouchPhase::Ended, kLeftX, 320); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE) << "the swiping finger lifted";
}

TEST_F(NinjaInputPass, ATouchInTheFireAreaNeverJumpsAndResetsAPendingSlide) {
  // Jump control 1 is swipe to jump, so the Began below does not jump and only the down swipe sets
  // a state.
  DataStorage::SetJumpControl(1);
  Frame([] { Touch(0, TouchPhase::Began, kLeftX, 500); });
  SwipeFrames(0, kLeftX, 500, -60, 3);
  ASSERT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_SLIDE);
  Frame([] {
    // Finger 0 is reported as still down in the frame where finger 1 lands, so the slide can only
    // be reset by the touch in the fire area, not by a lift.
    Touch(0, TouchPhase::Stationary, kLeftX, 320);
    Touch(1, TouchPhase::Began, kRightX, 300);
  });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  EXPECT_TRUE(NinjaInput::attackPressed);
  EXPECT_TRUE(NinjaInput::IsInputAttacking());
  // An up swipe that starts in the fire area is not a jump either: the detector ignores it.
  Frame([] { Touch(1, TouchPhase::Ended, kRightX, 300); });
  // Starting at y 100 leaves room for four steps of 60, up to 340, a stroke as long as those that
  // count as swipes elsewhere.
  Frame([] { Touch(1, TouchPhase::Began, kRightX, 100); });
  SwipeFrames(1, kRightX, 100, 60, 4);
  // Only a jump is ruled out here; the test does not fix which other state is left.
  EXPECT_NE(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
}

TEST_F(NinjaInputPass, OnlyTheRecordedFireFingerClearsTheAttack) {
  Frame([] { Touch(0, TouchPhase::Began, kRightX, 300); });
  ASSERT_TRUE(NinjaInput::attackPressed);
  ASSERT_EQ(NinjaInput::attackInput, 0);
  Frame([] { Touch(1, TouchPhase::Began, kRightX + 100, 300); });
  EXPECT_EQ(NinjaInput::attackInput, 0) << "a second finger on the fire area does nothing";
  // The lifted finger is 1 while attackInput still holds 0, so the attack must go on.
  Frame([] { Touch(1, TouchPhase::Ended, kRightX + 100, 300); });
  EXPECT_TRUE(NinjaInput::attackPressed);
  Frame([] { Touch(0, TouchPhase::Ended, kRightX, 300); });
  EXPECT_FALSE(NinjaInput::attackPressed);
}

TEST_F(NinjaInputPass, TheRightSchemeMirrorsTheHalves) {
  input->SetSwipeType(SwipeDetectScreen::Right);
  EXPECT_EQ(detector->swipeDetectScreen, SwipeDetectScreen::Right);
  Frame([] { Touch(0, TouchPhase::Began, kLeftX, 300); });
  EXPECT_TRUE(NinjaInput::attackPressed);
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  // Finger 0 is still down and firing on the left, so this also shows that a jump is accepted
  // while the other half is held.
  Frame([] { Touch(1, TouchPhase::Began, kRightX, 300); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
}

TEST_F(NinjaInputPass, SwipeOnlyJumpsUpFiresRightAndIgnoresTapsAndLeftSwipes) {
  input->SetSwipeType(SwipeDetectScreen::All);
  Frame([] { Touch(0, TouchPhase::Began, kRightX, 300); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE) << "a tap never jumps";
  EXPECT_FALSE(NinjaInput::attackPressed) << "there is no fire area";
  // Four moves of 40 end 160 to the left of the start, the same length as the right and up swipes
  // below, so only the direction can explain the different result.
  for (int i = 1; i <= 4; ++i)
    Frame([i] { Touch(0, TouchPhase::Moved, kRightX - 40.0f * static_cast<float>(i), 300); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE) << "a left swipe does nothing";
  Frame([] { Touch(0, TouchPhase::Ended, kRightX - 160, 300); });
  Frame();
  Frame([] { Touch(0, TouchPhase::Began, 200, 300); });
  for (int i = 1; i <= 4; ++i) Frame([i] { Touch(0, TouchPhase::Moved, 200 + 40.0f * static_cast<float>(i), 300); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_ATTACK);
  // With no fire area the attack shows up in inputState, while the other schemes report it in
  // attackPressed. IsInputAttacking has to be true for either one.
  EXPECT_TRUE(NinjaInput::IsInputAttacking()) << "the finger kept down keeps firing";
  Frame([] { Touch(0, TouchPhase::Ended, 360, 300); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  Frame([] { Touch(0, TouchPhase::Began, 200, 100); });
  for (int i = 1; i <= 4; ++i) Frame([i] { Touch(0, TouchPhase::Moved, 200, 100 + 40.0f * static_cast<float>(i)); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
}

TEST_F(NinjaInputPass, KeysAndPadFeedTheSameValuesWhileHeld) {
  Frame([] { Key("W", true); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
  // A frame without any event: the state must come from the key being held, not from a fresh
  // key-down.
  Frame();
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP) << "held like a finger";
  Frame([] { Key("S", true); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_SLIDE) << "the latest press wins";
  // W has been down since the first frame, so releasing S must fall back to jump and not to NONE.
  Frame([] { Key("S", false); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP) << "back to the key still held";
  Frame([] { Key("W", false); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  Frame([] { Key("Return", true); });
  EXPECT_TRUE(NinjaInput::attackPressed);
  Frame([] { Key("Return", false); });
  EXPECT_FALSE(NinjaInput::attackPressed);
}

TEST_F(NinjaInputPass, GamepadButtonsFeedTheSameValues) {
  auto button = [](SDL_GameControllerButton b, bool down) {
    // Value-initialising the event zeroes it, so the fields not set below do not hold leftover
    // data.
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 0;
    e.cbutton.button = static_cast<Uint8>(b);
    engine::Input::HandleSdlEvent(e);
  };
  Frame([&] { button(SDL_CONTROLLER_BUTTON_A, true); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
  // Release and press arrive in the same frame, and the release of A must not wipe out the slide
  // that B starts.
  Frame([&] {
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_B, true);
  });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_SLIDE);
  Frame([&] { button(SDL_CONTROLLER_BUTTON_B, false); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  Frame([&] { button(SDL_CONTROLLER_BUTTON_X, true); });
  EXPECT_TRUE(NinjaInput::IsInputAttacking());
  Frame([&] { button(SDL_CONTROLLER_BUTTON_X, false); });
  EXPECT_FALSE(NinjaInput::IsInputAttacking());
}

TEST_F(NinjaInputPass, ReleasingAFireKeyLeavesAFingerOnTheFireAreaFiring) {
  Frame([] { Touch(0, TouchPhase::Began, kRightX, 300); });
  // D is a second fire key besides Return. Its press and release both happen while finger 0 holds
  // the fire area, so clearing attackPressed on key-up alone would fail this test.
  Frame([] { Key("D", true); });
  Frame([] { Key("D", false); });
  EXPECT_TRUE(NinjaInput::attackPressed);
}

TEST_F(NinjaInputPass, InitClearsTheValuesAndSetsTheLeftScheme) {
  // All differs from the Left scheme expected after Init, so the checks below cannot pass on a
  // value that was never changed.
  input->SetSwipeType(SwipeDetectScreen::All);
  // The static values are written directly, without any input behind them, so only Init can be
  // what clears them.
  NinjaInput::inputState = NinjaInputState::PRESSING_SLIDE;
  NinjaInput::attackPressed = true;
  input->Init();
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  EXPECT_FALSE(NinjaInput::attackPressed);
  EXPECT_EQ(input->swipeDetectScreen, SwipeDetectScreen::Left);
  // The scheme is kept both in the input and in the detector, and Init has to bring the two back
  // together.
  EXPECT_EQ(detector->swipeDetectScreen, SwipeDetectScreen::Left);
  EXPECT_EQ(detector->onSwipeDeteced.handlerCount(), 1) << "a second Init does not subscribe twice";
}

}  // namespace
}  // namespace ninjatest

/*
 * Checks how touches, keys and gamepad buttons are gathered into per-frame state. Input arrives as
 * SDL events or through the Feed functions, and tests read it back through the same queries a game
 * would use. BeginFrame starts a frame, clearing last frame's edges and bringing in releases that
 * were held over, so it comes before the events of that frame. The state is static and shared by
 * the whole process, which is why tests reset it. Positions are in pixels with y up, while SDL
 * counts y down, so the event helpers flip it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"

namespace {
using namespace engine;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // Both sizes are powers of two, so dividing by them in Finger and scaling back loses nothing
    // and touches can be compared exactly.
    Input::SetScreenSize({1024.0f, 512.0f});
  }
  void TearDown() override { Input::Reset(); }

  static std::vector<Touch> Listed() {
    std::vector<Touch> out;
    for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i));
    return out;
  }
  // Runs frames, each fed by one function, and returns the touch lists seen.
  static std::vector<std::vector<Touch>> Run(const std::vector<std::function<void()>>& frames) {
    std::vector<std::vector<Touch>> seen;
    for (const auto& feed : frames) {
      // The snapshot is taken after the feed, so entry i is what the game would see during frame
      // i.
      Input::BeginFrame();
      feed();
      seen.push_back(Listed());
    }
    return seen;
  }

  // SDL gives finger positions as fractions of the window with y down. A point at y 128 becomes 1
  // - 128/512 = 0.75.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float px, float py) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = px / 1024.0f;
    e.tfinger.y = 1.0f - py / 512.0f;
    return e;
  }
  // Mouse positions are whole window pixels, flipped against the 512 height set in SetUp. Buttons
  // are the left one unless the caller changes the event.
  static SDL_Event Mouse(Uint32 type, int x, int yUp) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = 512 - yUp;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = 512 - yUp;
    }
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
};

TEST_F(InputTest, ScriptFingersAndMouseGiveTheSameTouchesFrameByFrame) {
  // The same gesture goes in three ways: press, move, rest, move and lift in one frame, then
  // nothing. The rest frame feeds no event, so Stationary has to come from BeginFrame's work and
  // not from the input.
  auto script = Run({
      [] {
        Input::FeedTouch(0, TouchPhase::Began, {128, 256});
      },
      [] {
        Input::FeedTouch(0, TouchPhase::Moved, {192, 192});
      },
      [] {},
      [] {
        Input::FeedTouch(0, TouchPhase::Moved, {256, 128});
        Input::FeedTouch(0, TouchPhase::Ended, {320, 128});
      },
      [] {},
  });
  // The SDL finger id 42 must not show through: touches are numbered from 0 by the engine.
  auto fingers = Run({
      [] { Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 128, 256)); },
      [] { Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 42, 192, 192)); },
      [] {},
      [] {
        Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 42, 256, 128));
        Input::HandleSdlEvent(Finger(SDL_FINGERUP, 42, 320, 128));
      },
      [] {},
  });
  auto mouse = Run({
      [] { Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 128, 256)); },
      [] { Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 192, 192)); },
      [] {},
      [] {
        Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 256, 128));
        Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 320, 128));
      },
      [] {},
  });
  EXPECT_EQ(script, fingers);
  EXPECT_EQ(script, mouse);

  const Vec2 start{128, 256};
  ASSERT_EQ(script.size(), 5u);
  ASSERT_EQ(script[0].size(), 1u);
  EXPECT_EQ(script[0][0], (Touch{0, start, {}, start, TouchPhase::Began}));
  EXPECT_EQ(script[1][0], (Touch{0, {192, 192}, {64, -64}, start, TouchPhase::Moved}));
  EXPECT_EQ(script[2][0], (Touch{0, {192, 192}, {}, start, TouchPhase::Stationary}));
  // Two events fell in this frame and are merged. The delta runs from last frame's position,
  // (320-192, 128-192) = (128, -64), and the phase is the final one.
  EXPECT_EQ(script[3][0], (Touch{0, {320, 128}, {128, -64}, start, TouchPhase::Ended}));
  EXPECT_TRUE(script[4].empty());
}

TEST_F(InputTest, ATapWithinOneFrameIsListedAsBeganThenEnded) {
  auto seen = Run({
      [] {
        Input::FeedTouch(0, TouchPhase::Began, {10, 10});
        Input::FeedTouch(0, TouchPhase::Ended, {10, 10});
      },
      [] {},
      [] {},
  });
  ASSERT_EQ(seen[0].size(), 1u);
  // The lift is held back one frame, so code that looks for Began once per frame can't miss a
  // quick tap.
  EXPECT_EQ(seen[0][0].phase, TouchPhase::Began);
  ASSERT_EQ(seen[1].size(), 1u);
  EXPECT_EQ(seen[1][0].phase, TouchPhase::Ended);
  EXPECT_TRUE(seen[2].empty());
}

TEST_F(InputTest, MouseIsFingerZeroOnlyWhileNoFingerIsDown) {
  Input::BeginFrame();
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 5, 100, 100));
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 600, 300));  // ignored: a finger is down
  SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  // SDL also sends mouse events made from touches, marked with this id. Counting them would list
  // one finger twice.
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  Input::HandleSdlEvent(synthetic);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 100}));

  Input::BeginFrame();
  Input::HandleSdlEvent(Finger(SDL_FINGERUP, 5, 100, 100));
  // The lifted finger is still listed as Ended in its own frame, so the mouse press comes in the
  // next one, when finger 0 is free again.
  Input::BeginFrame();
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 600, 300));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0), (Touch{0, {600, 300}, {}, {600, 300}, TouchPhase::Began}));
  // Letting go of the right button must not end a touch that the left button began.
  SDL_Event right = Mouse(SDL_MOUSEBUTTONUP, 600, 300);
  right.button.button = SDL_BUTTON_RIGHT;
  Input::BeginFrame();
  Input::HandleSdlEvent(right);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, AtMostTwoTouchesAndAThirdFingerIsIgnoredUntilItLifts) {
  Input::BeginFrame();
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 11, 100, 100));
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 12, 200, 100));
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 13, 300, 100));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  Input::BeginFrame();
  Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 13, 350, 100));
  Input::HandleSdlEvent(Finger(SDL_FINGERUP, 11, 100, 100));
  // The lifted finger stays listed for this frame, so there are still two touches. The ignored
  // finger's motion changes neither.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  Input::BeginFrame();
  Input::HandleSdlEvent(Finger(SDL_FINGERUP, 13, 350, 100));  // never listed: no effect
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 14, 400, 100));
  ASSERT_EQ(Input::touchCount(), 2);
  // The list is in order of arrival, not by id: finger 1 moves to the front, and the new finger
  // takes the freed id 0 but comes second.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1), (Touch{0, {400, 100}, {}, {400, 100}, TouchPhase::Began}));

  // Script feeds obey the same limit.
  Input::FeedTouch(5, TouchPhase::Began, {1, 1});
  EXPECT_EQ(Input::touchCount(), 2);
  // An index past the end gives a touch marked Canceled, so a stale index reads as a finished
  // touch.
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
  Input::BeginFrame();
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 10, 10));
  Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Input::BeginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::HandleSdlEvent(focus);
  // The canceled touch is listed for one frame so that the game can react to it. The key gets a
  // release edge in the same way, though no key-up event came.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_SPACE));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BackKeyIsAnEdgeFromEscapeOrTheAndroidBackKey) {
  for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    SCOPED_TRACE(key);
    Input::BeginFrame();
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, key));
    EXPECT_TRUE(Input::backKeyDown());
    Input::BeginFrame();
    // A repeat is a key-down event too, but the key is already held, so it makes no new edge.
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, key, true));  // auto-repeat while held
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(key));
    Input::HandleSdlEvent(Key(SDL_KEYUP, key));
    EXPECT_FALSE(Input::backKeyDown());
  }
  Input::BeginFrame();
  Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  EXPECT_FALSE(Input::backKeyDown());
  Input::BeginFrame();
  // A fed back press is a one-frame pulse: it has the down edge of the Android key but does not
  // count as held, so no release has to follow.
  Input::FeedBack();
  EXPECT_TRUE(Input::backKeyDown());
  EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_AC_BACK));
  EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_AC_BACK));
  Input::BeginFrame();
  EXPECT_FALSE(Input::backKeyDown());
}

TEST_F(InputTest, KeysByNameWithEdges) {
  EXPECT_EQ(Input::ScancodeFromName("Space"), SDL_SCANCODE_SPACE);
  EXPECT_EQ(Input::ScancodeFromName("Up"), SDL_SCANCODE_UP);
  EXPECT_EQ(Input::ScancodeFromName("W"), SDL_SCANCODE_W);
  EXPECT_EQ(Input::ScancodeFromName("Escape"), SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(Input::ScancodeFromName("F11"), SDL_SCANCODE_F11);
  EXPECT_EQ(Input::ScancodeFromName("NoSuchKey"), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(Input::ScancodeFromName(""), SDL_SCANCODE_UNKNOWN);

  Input::BeginFrame();
  Input::FeedKey(SDL_SCANCODE_W, true);
  EXPECT_TRUE(Input::GetKeyDown("W"));
  EXPECT_TRUE(Input::GetKey("W"));
  // An unknown name reads as a key that is not held, the same as SDL_SCANCODE_UNKNOWN.
  EXPECT_FALSE(Input::GetKey("NoSuchKey"));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown("W"));
  EXPECT_TRUE(Input::GetKey("W"));
  Input::FeedKey(SDL_SCANCODE_W, false);
  EXPECT_TRUE(Input::GetKeyUp("W"));
  EXPECT_FALSE(Input::GetKey("W"));
}

TEST_F(InputTest, AKeyOrButtonPressedAndReleasedWithinAFrameIsHeldForThatFrame) {
  // Per frame: the presses (true) and releases (false) fed, then what the frame reads, as a tap
  // within one frame is listed Began, then Ended.
  struct Frame {
    // The order matters. True then false holds the key for this frame and moves the release to the
    // next; a further true cancels that release, so the key stays held with no up edge.
    std::vector<bool> feed;
    // Down and up can both be true: a release carried over from the last frame meets a new press
    // in this one.
    bool held, down, up;
  };
  const struct {
    const char* what;
    std::vector<Frame> frames;
  } cases[] = {
      {"down and up", {{{true, false}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
      {"down, up and down again", {{{true, false, true}, true, true, false}, {{}, true, false, false}}},
      {"held a frame", {{{true}, true, true, false}, {{false}, false, false, true}}},
      {"down and up, then down next frame",
       {{{true, false}, true, true, false}, {{true}, true, true, true}, {{}, true, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool gamepad : {false, true}) {
      // Clears what the case or device before left held, since a key still down would hide the
      // first press.
      Input::Reset();
      for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE(::testing::Message() << (gamepad ? "button" : "key") << ", frame " << f);
        Input::BeginFrame();
        for (bool down : c.frames[f].feed)
          gamepad ? Input::FeedButton(0, SDL_CONTROLLER_BUTTON_A, down) : Input::FeedKey(SDL_SCANCODE_W, down);
        EXPECT_EQ(gamepad ? Input::GetButton("A") : Input::GetKey("W"), c.frames[f].held);
        EXPECT_EQ(gamepad ? Input::GetButtonDown("A") : Input::GetKeyDown("W"), c.frames[f].down);
        // The up column is compared for keys alone; the button cases check held and down.
        if (!gamepad) {
          EXPECT_EQ(Input::GetKeyUp("W"), c.frames[f].up);
        }
      }
    }
  }
}

TEST_F(InputTest, PixelsPerCmDefaultsTo160DpiAndCanBeSet) {
  // 160 dots per inch over 2.54 cm is 62.99 pixels per cm. Setting 0 brings this default back.
  EXPECT_NEAR(Input::pixelsPerCm(), 62.99f, 0.01f);
  Input::SetPixelsPerCm(100.0f);
  EXPECT_EQ(Input::pixelsPerCm(), 100.0f);
  Input::SetPixelsPerCm(0.0f);
  EXPECT_NEAR(Input::pixelsPerCm(), 62.99f, 0.01f);
}

TEST_F(InputTest, ScreenSizeFollowsTheWindow) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 800;
  resize.window.data2 = 400;
  Input::HandleSdlEvent(resize);
  EXPECT_EQ(Input::screenSize(), (Vec2{800, 400}));
  Input::BeginFrame();
  // The helper still flips against 512, so 512 - 100 leaves window y 100. With the new height of
  // 400 the touch lands at 400 - 100 = 300.
  Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 512 - 100));  // window y 100 from the top
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 300}));
}

TEST_F(InputTest, GamepadButtonsStickAndTriggerAcrossPads) {
  auto button = [](SDL_JoystickID pad, Uint8 b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = b;
    Input::HandleSdlEvent(e);
  };
  auto axis = [](SDL_JoystickID pad, Uint8 a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = a;
    e.caxis.value = v;
    Input::HandleSdlEvent(e);
  };
  Input::BeginFrame();
  button(3, SDL_CONTROLLER_BUTTON_A, true);
  // SDL's stick axis is negative upwards, so this far push counts as DPadUp.
  axis(4, SDL_CONTROLLER_AXIS_LEFTY, -30000);
  EXPECT_TRUE(Input::GetButtonDown("A"));
  EXPECT_TRUE(Input::GetButton("DPadUp"));
  EXPECT_FALSE(Input::GetButton("DPadDown"));
  // No pad was opened here; the two are known from the ids in their events.
  EXPECT_EQ(Input::gamepadCount(), 2);

  Input::BeginFrame();
  button(4, SDL_CONTROLLER_BUTTON_DPAD_UP, true);  // already held by the stick: no new press
  // 10000 is not enough of a pull to count as pressed and 30000 is, so the press edge comes at the
  // crossing, even within one frame.
  axis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000);
  EXPECT_FALSE(Input::GetButtonDown("DPadUp"));
  EXPECT_FALSE(Input::GetButton("RightTrigger"));
  axis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  EXPECT_TRUE(Input::GetButtonDown("RightTrigger"));
  EXPECT_TRUE(Input::GetButton("A"));
  EXPECT_FALSE(Input::GetButtonDown("A"));

  Input::BeginFrame();
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // Buttons are joined across pads, so removal must drop what pad 4 held, both its stick and its
  // d-pad button, and leave pad 3's A down.
  removed.cdevice.which = 4;
  Input::HandleSdlEvent(removed);
  EXPECT_FALSE(Input::GetButton("DPadUp"));
  EXPECT_FALSE(Input::GetButton("RightTrigger"));
  EXPECT_TRUE(Input::GetButton("A"));
  EXPECT_EQ(Input::gamepadCount(), 1);
  EXPECT_FALSE(Input::GetButton("Turbo"));
}

}  // namespace

namespace {
using namespace engine;

// A key or pad button a control took is no longer "the key pressed" for a prompt that waits for
// one (a settings row started by Enter must not bind Enter); the pad's B taken as the back key
// is the frame's back press and reaches the game as neither.
TEST(InputTakenPresses, ATakenPressIsNotThePressAPromptWaitsForAndBIsBackOnlyWhenTaken) {
  // There is no fixture here, so the test clears the shared state itself, at the start and again
  // at the end.
  Input::Reset();
  Input::BeginFrame();
  Input::FeedKey(SDL_SCANCODE_RETURN, true);
  Input::FeedKey(SDL_SCANCODE_A, true);
  Input::FeedButton(0, SDL_CONTROLLER_BUTTON_A, true);
  Input::FeedButton(0, SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(Input::FirstKeyDown(), SDL_SCANCODE_A);  // the lowest scancode
  // Taking a press hides it from FirstKeyDown, and the next scancode up, Return, shows instead.
  Input::TakeKeyForUi(SDL_SCANCODE_A);
  EXPECT_EQ(Input::FirstKeyDown(), SDL_SCANCODE_RETURN);
  Input::TakeKeyForUi(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Input::FirstKeyDown(), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(Input::FirstButtonDown(), "A");
  Input::TakeButtonForUi("A");
  EXPECT_EQ(Input::FirstButtonDown(), "B");
  // B alone is not a back press. It becomes one when TakeButtonAsBack claims it, and from then on
  // the game reads B as not held.
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_TRUE(Input::TakeButtonAsBack("B"));
  EXPECT_TRUE(Input::backKeyDown());
  EXPECT_FALSE(Input::GetButton("B"));
  EXPECT_EQ(Input::FirstButtonDown(), "");
  EXPECT_FALSE(Input::TakeButtonAsBack("B"));  // once per press
  // Held into the next frame, the taken B is still the UI's and no new back press.
  Input::BeginFrame();
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_FALSE(Input::GetButton("B"));
  EXPECT_FALSE(Input::TakeButtonAsBack("B"));
  Input::Reset();
}

}  // namespace

// Recording input as a window delivers it: SDL events handed to engine::Input (mouse, fingers,
// keys, controller buttons and axes, focus loss) and the script's feeds each reach the
// recording once, and feeding the recording back into a fresh input gives the same state in
// every frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayRecorder.h"
#include "engine/input/Input.h"

namespace {
using engine::Input;

// SDL counts y from the top of the window and the input turns it over, so (100, 200) is recorded
// as 100 520 on a screen 720 high. Motion and button data share a union, so only the member that
// belongs to the type is filled.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// x and y are fractions of the window, not pixels: 0.5, 0.25 is recorded as 640 540, that is 0.5 *
// 1280 and (1 - 0.25) * 720.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// pad is the instance id SDL gives a controller, not a slot: id 7 comes out as pad 0 in the
// recording.
SDL_Event Button(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// For a removal, cdevice.which is the instance id, the same number the button and axis events
// carry, so the buttons held on that pad can be let go.
SDL_Event PadRemoved(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

void Deliver(std::initializer_list<SDL_Event> events) {
  for (const SDL_Event& e : events) Input::HandleSdlEvent(e);
}

// Everything game code can read from the input in a frame, as text.
std::string Snapshot() {
  // Down and up are written beside held because they last one frame: playback that is a frame late
  // could reach the same held state and would still differ here.
  std::ostringstream s;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const engine::Touch& t = Input::GetTouch(i);
    s << "touch " << t.fingerId << " " << static_cast<int>(t.phase) << " " << t.position.x << "," << t.position.y
      << " d " << t.deltaPosition.x << "," << t.deltaPosition.y << " from " << t.startPosition.x << ","
      << t.startPosition.y << "\n";
  }
  for (SDL_Scancode k : {SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK})
    s << "key " << k << " " << Input::GetKey(k) << Input::GetKeyDown(k) << Input::GetKeyUp(k) << "\n";
  for (const char* b :
       {"A", "B", "X", "Y", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "RightTrigger", "Start", "Back"})
    s << "button " << b << " " << Input::GetButton(b) << Input::GetButtonDown(b) << "\n";
  s << "back " << Input::backKeyDown() << "\n";
  return s.str();
}

std::string EventLines(const Replay& r) {
  std::string text = r.Write();
  // Cuts off the header and the closing line. The + 1 skips the newline of the match; with no
  // event, find gives npos, the sum wraps to 0 and the header stays in, so a caller needs at least
  // one event.
  const size_t first = text.find("\nat ") + 1;
  return text.substr(first, text.rfind("end ") - first);
}

TEST(ReplayInput, WindowEventsAndFeedsAreRecordedOnceAndReplayToTheSameState) {
  Input::Reset();
  // Index f is frame f + 1. State carries over, so the order matters: frame 3 lifts the mouse
  // pressed in frame 1, and frame 6 lets go of the space key held since frame 1. The empty last
  // frame must play back alike too.
  const std::vector<std::function<void()>> frames = {
      [] {
        Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
                 Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true)});
      },
      [] {
        Deliver({Mouse(SDL_MOUSEMOTION, 150, 180), Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A),
                 Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
      },
      [] {
        // The second equal lefty value adds no line and rightx is not read, so three axis events
        // leave one: axis 0 1 30000.
        Deliver({Mouse(SDL_MOUSEBUTTONUP, 150, 180), Axis(7, SDL_CONTROLLER_AXIS_LEFTY, 30000),
                 Axis(7, SDL_CONTROLLER_AXIS_LEFTY, 30000), Axis(7, SDL_CONTROLLER_AXIS_RIGHTX, 20000)});
      },
      [] {
        // The mouse's touch 0 ended a frame earlier, and finger 11 is recorded under that id
        // again. The fed touch keeps its id 5 and its y as given.
        Deliver({Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f)});
        Input::FeedTouch(5, engine::TouchPhase::Began, {10.0f, 10.0f});
        Input::FeedBack();
      },
      [] {
        Deliver({Finger(SDL_FINGERMOTION, 11, 0.75f, 0.25f), Axis(7, SDL_CONTROLLER_AXIS_LEFTY, 0),
                 Button(SDL_CONTROLLERBUTTONUP, 7, SDL_CONTROLLER_BUTTON_A), Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
                 Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_B)});
      },
      // The lifts of a lost focus go to another window: touches cancel, keys let go.
      [] { Deliver({Window(SDL_WINDOWEVENT_FOCUS_LOST)}); },
      [] { Deliver({PadRemoved(7)}); },
      [] {},
  };

  std::vector<std::string> live;
  Replay recorded;
  {
    // Lives only in this block: a recorder still installed during the playback below would record
    // that as well. The recording is copied out before it goes.
    ReplayRecorder recorder;
    for (size_t f = 0; f < frames.size(); ++f) {
      // Set before the frame's input, since an event is stamped with the frame last set.
      recorder.SetFrame(static_cast<long long>(f + 1));
      Input::BeginFrame();
      frames[f]();
      live.push_back(Snapshot());
    }
    recorded = recorder.replay();
  }

  // Once each, in the order they happened; a key repeat, an unread button or axis and an
  // unchanged axis are no change. Touch phases: 0 began, 1 moved, 3 ended, 4 canceled.
  EXPECT_EQ(EventLines(recorded),
            "at 1 touch 0 0 100 520\n"
            "at 1 key 44 1\n"
            "at 2 touch 0 1 150 540\n"
            "at 2 button 0 0 1\n"
            "at 3 touch 0 3 150 540\n"
            "at 3 axis 0 1 30000\n"
            "at 4 touch 0 0 640 540\n"
            "at 4 touch 5 0 10 10\n"
            "at 4 back\n"
            "at 5 touch 0 1 960 540\n"
            "at 5 axis 0 1 0\n"
            "at 5 button 0 0 0\n"
            "at 5 key 41 1\n"
            "at 5 button 0 1 1\n"
            "at 6 touch 0 4 960 540\n"
            "at 6 touch 5 4 10 10\n"
            "at 6 key 41 0\n"
            "at 6 key 44 0\n"
            "at 7 button 0 1 0\n");

  // Played back through the feeds into a fresh input, frame by frame.
  Input::Reset();
  // Runs on across frames: events are stored in frame order, so each frame feeds those stamped
  // with it and leaves next at the first one of a later frame.
  size_t next = 0;
  for (size_t f = 0; f < frames.size(); ++f) {
    Input::BeginFrame();
    for (; next < recorded.events.size() && recorded.events[next].frame == static_cast<long long>(f + 1); ++next)
      EXPECT_TRUE(Replay::FeedInput(recorded.events[next]));
    EXPECT_EQ(Snapshot(), live[f]) << "frame " << f + 1;
  }
  Input::Reset();
}

TEST(ReplayInput, OnlyTheInstalledRecorderHearsAndNotAfterItIsGone) {
  Input::Reset();
  Replay kept;
  {
    ReplayRecorder recorder;
    recorder.SetFrame(1);
    Input::BeginFrame();
    Input::FeedKey(SDL_SCANCODE_W, true);
    kept = recorder.replay();
  }
  Input::BeginFrame();
  Input::FeedKey(SDL_SCANCODE_W, false);  // no observer left to tell: must not crash
  ASSERT_EQ(kept.events.size(), 1u);
  EXPECT_EQ(kept.events[0].kind, Replay::Event::Kind::Key);
  Input::Reset();
}

TEST(ReplayInput, AppEventsAreWrittenOnlyWhenTheyChange) {
  ReplayRecorder recorder;
  recorder.SetFrame(1);
  // The first size goes into the header and the default frame time needs no line, so frame 1
  // writes no event. The new size in frame 3 becomes an event and leaves the header at 480 x 270.
  recorder.ScreenSize(480, 270);
  recorder.FrameTime(Replay::kDefaultFrameTime);
  recorder.SetFrame(2);
  recorder.ScreenSize(480, 270);
  recorder.FrameTime(0.004f);
  recorder.SetFrame(3);
  recorder.FrameTime(0.004f);
  recorder.ScreenSize(1024, 768);
  recorder.Pause(true);
  const Replay& r = recorder.replay();
  EXPECT_EQ(r.screenWidth, 480);
  EXPECT_EQ(r.screenHeight, 270);
  // dt has nine significant digits, enough to get the same float back: 0.004f is written as
  // 0.00400000019.
  EXPECT_EQ(EventLines(r), "at 2 dt 0.00400000019\nat 3 screen 1024 768\nat 3 pause 1\n");
}

}  // namespace

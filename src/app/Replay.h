// A recorded run: the seed, how the run was started, and every input change of each frame,
// written as text so that playing it back gives the same run frame for frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

///   tobikage-replay 3                                     (versions 1 and 2 are read too)
///   seed N | mission N | endless | jumpControl N | screen W H | frames N   (the header)
///   file NAME BASE64                     a file of the data folder as the run found it (the
///                                        save, the preferences), so playback starts alike
///   at FRAME touch FINGER PHASE X Y      a touch change: game finger id, engine::TouchPhase,
///                                        pixels with a bottom-left origin
///   at FRAME key SCANCODE 0|1            a key went up or down
///   at FRAME back                        a press of the back key
///   at FRAME button PAD BUTTON 0|1       an SDL controller button of a pad slot went up or down
///   at FRAME axis PAD AXIS VALUE         an SDL controller axis of a pad slot, -32768 .. 32767
///   at FRAME dt SECONDS                  the real frame time from this frame on (1/60 until told)
///   at FRAME pause 0|1                   the app was paused (the window lost focus) or resumed
///   at FRAME screen W H                  the screen's size in pixels changed
///   end EVENTS                           the last line: how many "at" lines came before it,
///                                        so a file cut short is refused, never played as a
///                                        different run (versions 1 and 2 have no end mark)
/// Events of one frame keep the order they happened in. Floats are written with nine
/// significant digits, which reads back the same float.
class Replay {
 public:
  static constexpr int kVersion = 3;
  /// The most a recording may be (its data files are at most kMaxFileBytes each).
  static constexpr std::size_t kMaxReplayBytes = 64u << 20;
  /// The most frames a run (recorded or asked for with --frames) may last: a day at 60 fps.
  static constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  struct Event {
    enum class Kind { Touch, Key, Back, Button, Axis, FrameTime, Pause, Screen };
    long long frame = 0;
    Kind kind = Kind::Back;
    int finger = 0;     // touch: finger id; key: scancode; button, axis: pad slot; screen: width
    int phase = 0;      // touch: engine::TouchPhase; key, button: 1 = down; pause: 1 = paused; screen: height
    int code = 0;       // button: SDL_GameControllerButton; axis: SDL_GameControllerAxis
    int value = 0;      // axis: its value
    engine::Vec2 pos;   // touch: pixels
    float seconds = 0;  // frame time
  };

  unsigned seed = 1;
  std::optional<int> mission;
  bool endless = false;
  int jumpControl = 0;
  /// The screen's size at the start in pixels; 0 x 0 when not recorded (the run's own size).
  int screenWidth = 0, screenHeight = 0;
  long long frames = 0;
  struct File {
    std::string name;  // a plain file name, no folders
    std::string bytes;
  };
  std::vector<File> files;
  std::vector<Event> events;  // in frame order

  void AddTouch(long long frame, int finger, int phase, engine::Vec2 pos);
  void AddKey(long long frame, int scancode, bool down);
  void AddBack(long long frame);
  void AddButton(long long frame, int pad, int button, bool down);
  void AddAxis(long long frame, int pad, int axis, int value);
  void AddFrameTime(long long frame, float seconds);
  void AddPause(long long frame, bool paused);
  void AddScreen(long long frame, int width, int height);

  /// Feeds an input event (touch, key, back, button, axis) into engine::Input as it was
  /// recorded and returns true; the app's own events (frame time, pause, screen) are the
  /// caller's and return false.
  static bool FeedInput(const Event& e);

  /// Keeps the files of a data folder as they are now (files larger than kMaxFileBytes and
  /// names that are not plain are left out, and logged).
  void KeepFiles(const std::filesystem::path& dir);
  /// Writes the kept files into a folder, each atomically; false with `error` naming the file
  /// when one fails. With `keepAside`, every file the folder already holds is first renamed to
  /// NAME.before-replay (a number added when that is taken), so nothing there is lost.
  bool RestoreFiles(const std::filesystem::path& dir, std::string& error, bool keepAside = false) const;
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
  /// Whether a name can be kept as a data file: a plain name without folders or spaces.
  static bool IsPlainFileName(const std::string& name);

  std::string Write() const;
  bool Save(const std::string& file) const;
  /// On a line that does not parse, or a version 3 file without its end mark (cut short),
  /// `error` names the file, the line and the fault.
  static std::optional<Replay> Parse(const std::string& text, const std::string& file, std::string& error);
  /// Reads only a regular file of at most kMaxReplayBytes (a FIFO or device is refused unread).
  static std::optional<Replay> Load(const std::string& file, std::string& error);
};

// A recorded run: the seed, how the run was started, and every input the app fed in each frame,
// written as text so that playing it back gives the same run frame for frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

///   tobikage-replay 1
///   seed N | mission N | endless | jumpControl N | frames N     (the header, one a line)
///   at FRAME touch FINGER PHASE X Y                             (pixels, bottom-left origin)
///   at FRAME key SCANCODE 0|1
///   at FRAME back
/// Floats are written with nine significant digits, which reads back the same float.
class Replay {
 public:
  struct Event {
    enum class Kind { Touch, Key, Back };
    long long frame = 0;
    Kind kind = Kind::Back;
    int finger = 0;  // touch: finger id; key: scancode
    int phase = 0;   // touch: engine::TouchPhase; key: 1 = down
    engine::Vec2 pos;
  };

  unsigned seed = 1;
  std::optional<int> mission;
  bool endless = false;
  int jumpControl = 0;
  long long frames = 0;
  std::vector<Event> events;  // in frame order

  void AddTouch(long long frame, int finger, int phase, engine::Vec2 pos);
  void AddKey(long long frame, int scancode, bool down);
  void AddBack(long long frame);

  std::string Write() const;
  bool Save(const std::string& file) const;
  /// On a line that does not parse, `error` names the file, the line and the fault.
  static std::optional<Replay> Parse(const std::string& text, const std::string& file, std::string& error);
  static std::optional<Replay> Load(const std::string& file, std::string& error);
};

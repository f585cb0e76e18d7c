// Scripted input for headless runs: one event a line, fed through the same input path as the
// platform's events.
//
//   at FRAME click OBJECTNAME                  tap the centre of a visible UI object
//   at FRAME touch down|move|up FINGER X Y     X and Y are fractions of the screen, 0 0 = top-left
//   at FRAME key down|up KEYNAME               SDL key names: Space, Up, W, Escape ...
//   at FRAME back                              the back key
//   at FRAME screenshot FILE                   write that frame as PNG
//   # comment
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptEvent {
  enum class Kind { Click, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Back, Screenshot };
  long long frame = 0;
  Kind kind = Kind::Back;
  std::string target;  // object name, key name or file
  int finger = 0;
  float x = 0.0f, y = 0.0f;
  int line = 0;
};

class InputScript {
 public:
  /// Parses the script; on a line that does not parse, `error` names the file, the line and
  /// the fault, and nullopt is returned.
  static std::optional<InputScript> Load(const std::string& file, std::string& error);
  static std::optional<InputScript> Parse(const std::string& text, const std::string& file, std::string& error);

  /// Events of one frame, in file order.
  void EventsAt(long long frame, std::vector<const ScriptEvent*>& out) const;
  long long lastFrame() const { return m_lastFrame; }
  const std::vector<ScriptEvent>& events() const { return m_events; }

 private:
  std::vector<ScriptEvent> m_events;  // sorted by frame, stable
  long long m_lastFrame = 0;
};

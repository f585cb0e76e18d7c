// Scripted input for headless runs: one event a line, fed through the same input path as the
// platform's events.
//
//   at FRAME click OBJECTNAME                  tap the centre of a visible UI object
//   at FRAME touch down|move|up FINGER X Y     X and Y are fractions of the screen, 0 0 = top-left
//   at FRAME key down|up KEYNAME               SDL key names: Space, Up, W, Escape, Left Ctrl ...
//   at FRAME back                              the back key
//   at FRAME screenshot FILE                   write that frame as PNG
//   at FRAME layout NAME                       draw that frame and keep the text layout check of
//                                              what is on screen under NAME in the report
//   at FRAME contrast NAME                     draw that frame and keep how each text on it
//                                              stands out from what is around its letters
//   # comment
//
// Lines that start with "sdl" are pushed as SDL events into the queue before the frame's event
// pump, so they take the path a window's events take:
//   at FRAME sdl mouse down|move|up X Y        the left mouse button, X Y fractions as above
//   at FRAME sdl finger down|move|up FINGER X Y
//   at FRAME sdl key down|up KEYNAME
//   at FRAME sdl button down|up PAD BUTTON     PAD: the controller's id; SDL button names: a, b,
//                                              x, y, start, back, dpup, dpdown, dpleft, dpright
//   at FRAME sdl axis PAD AXIS VALUE           SDL axis names: leftx, lefty, righttrigger ...;
//                                              VALUE from -32768 to 32767
//   at FRAME sdl focus lost|gained             the window lost or got the focus
//   at FRAME sdl quit                          the window was closed
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct ScriptEvent {
  enum class Kind { Click, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Back, Screenshot, Layout, Contrast, Sdl };
  enum class SdlKind {
    MouseDown,
    MouseMove,
    MouseUp,
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
    ButtonDown,
    ButtonUp,
    Axis,
    FocusLost,
    FocusGained,
    Quit
  };
  long long frame = 0;
  Kind kind = Kind::Back;
  SdlKind sdl = SdlKind::Quit;
  std::string target;  // object name, key name, file, layout or contrast name, SDL button or axis name
  int finger = 0;      // also the controller's id
  int value = 0;       // an SDL axis value
  float x = 0.0f, y = 0.0f;
  int line = 0;
};

class InputScript {
 public:
  /// The most a script file may be; only a regular file is read.
  static constexpr std::size_t kMaxScriptBytes = 16u << 20;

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

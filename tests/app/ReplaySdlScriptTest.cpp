// The script's "sdl" lines, which a recording test uses to deliver window events: each form
// parsed to its event, and a malformed one refused with the file and the line.
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {
using K = ScriptEvent::SdlKind;

TEST(ReplaySdlScript, EveryFormParses) {
  // Several lines may share a frame; their events keep the order of the text, which is why kinds
  // below can be matched by index.
  const char* text =
      "at 1 sdl mouse down 0.25 0.5\n"
      "at 1 sdl mouse move 0.5 0.5\n"
      "at 2 sdl mouse up 0.5 0.75\n"
      "at 3 sdl finger down 2 0.1 0.9\n"
      "at 3 sdl finger move 2 0.2 0.9\n"
      "at 3 sdl finger up 2 0.2 0.9\n"
      "at 4 sdl key down F11\n"
      "at 4 sdl key up Space\n"
      "at 5 sdl button down 1 dpup\n"
      "at 5 sdl button up 1 a\n"
      "at 6 sdl axis 1 righttrigger -32768\n"
      "at 7 sdl focus lost\n"
      "at 7 sdl focus gained\n"
      "at 8 sdl quit\n";
  std::string error;
  auto script = InputScript::Parse(text, "s.txt", error);
  ASSERT_TRUE(script) << error;
  const K kinds[] = {K::MouseDown, K::MouseMove,  K::MouseUp,  K::FingerDown, K::FingerMove, K::FingerUp,    K::KeyDown,
                     K::KeyUp,     K::ButtonDown, K::ButtonUp, K::Axis,       K::FocusLost,  K::FocusGained, K::Quit};
  const auto& events = script->events();
  ASSERT_EQ(events.size(), std::size(kinds));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, ScriptEvent::Kind::Sdl) << i;
    EXPECT_EQ(events[i].sdl, kinds[i]) << i;
  }
  EXPECT_EQ(events[0].x, 0.25f);
  EXPECT_EQ(events[2].y, 0.75f);
  EXPECT_EQ(events[3].finger, 2);
  EXPECT_EQ(events[6].target, "F11");
  // For a button, finger carries the pad number: "button down 1 dpup" gives finger 1, and target
  // keeps the name as written.
  EXPECT_EQ(events[8].finger, 1);
  EXPECT_EQ(events[8].target, "dpup");
  EXPECT_EQ(events[10].target, "righttrigger");
  // The lowest value an SDL axis can report. The highest is 32767, so the test below has 40000
  // refused.
  EXPECT_EQ(events[10].value, -32768);
}

TEST(ReplaySdlScript, MalformedLinesAreRefusedWithTheirLine) {
  // A missing or extra word, an unknown name or a number out of range is enough to refuse a line.
  // Positions are fractions of the window, so 1.5 is too large.
  const char* cases[] = {
      "at 1 sdl",
      "at 1 sdl wave",
      "at 1 sdl mouse press 0.5 0.5",
      "at 1 sdl mouse down 0.5",
      "at 1 sdl mouse down 1.5 0.5",
      "at 1 sdl finger down 10 0.5 0.5",
      "at 1 sdl finger down 0 0.5",
      "at 1 sdl key move Space",
      "at 1 sdl key down NoSuchKey",
      "at 1 sdl button move 0 a",
      "at 1 sdl button down 0 nosuchbutton",
      "at 1 sdl button down -1 a",
      "at 1 sdl axis 0 nosuchaxis 0",
      "at 1 sdl axis 0 leftx 40000",
      "at 1 sdl axis 0 leftx",
      "at 1 sdl focus away",
      "at 1 sdl quit now",
  };
  for (const char* line : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(std::string("# first\n") + line + "\n", "s.txt", error)) << line;
    // rfind from position 0 can match only at the start, so the message has to open with the file
    // and line.
    EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << line << " -> " << error;
  }
}

}  // namespace

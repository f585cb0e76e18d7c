// The replay file: every kind of event written and read back bit for bit, version 1 files
// still read, and a file that does not parse refused with the file, the line and the fault.
#include <gtest/gtest.h>

#include "app/Replay.h"

namespace {

TEST(Replay, WriteThenParseGivesTheSameRunAndEveryKindOfEvent) {
  Replay r;
  // The largest 32-bit unsigned value, which would not survive being read as a signed int.
  r.seed = 4294967295u;
  r.mission = 12;
  r.jumpControl = 1;
  r.screenWidth = 480;
  r.screenHeight = 270;
  r.frames = 9001;
  // Events are added in frame order because Parse refuses a frame lower than the one before it.
  // Values such as 0.1f and 1.0f / 3.0f are not exact in binary, so they come back equal only if
  // enough digits are written.
  r.AddTouch(3, 0, 0, {0.1f, 719.999939f});
  r.AddTouch(4, 1, 3, {1.0f / 3.0f, 1e-7f});
  r.AddKey(4, 82, true);
  r.AddBack(10);
  // The arguments are frame, pad, button and pressed. Pad 3 still parses, while the fault test
  // below has pad 4 refused.
  r.AddButton(10, 3, 14, true);
  // This and the next line hold both ends of the signed 16-bit range an axis can take.
  r.AddAxis(11, 0, 5, -32768);
  r.AddAxis(11, 2, 1, 32767);
  r.AddFrameTime(12, 0.0166666992f);
  r.AddFrameTime(13, 1.0f / 7.0f);
  r.AddPause(14, true);
  r.AddPause(15, false);
  r.AddScreen(15, 1024, 768);
  const std::string text = r.Write();
  EXPECT_EQ(text.rfind("tobikage-replay 3\n", 0), 0u) << text;
  std::string error;
  auto back = Replay::Parse(text, "r.replay", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->mission, r.mission);
  EXPECT_FALSE(back->endless);
  EXPECT_EQ(back->jumpControl, 1);
  EXPECT_EQ(back->screenWidth, 480);
  EXPECT_EQ(back->screenHeight, 270);
  EXPECT_EQ(back->frames, 9001);
  ASSERT_EQ(back->events.size(), r.events.size());
  // Each field is compared whatever the kind, so the fields a kind does not use must come back
  // with the same defaults as well.
  for (size_t i = 0; i < r.events.size(); ++i) {
    const auto& a = r.events[i];
    const auto& b = back->events[i];
    EXPECT_EQ(a.frame, b.frame) << i;
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.finger, b.finger) << i;
    EXPECT_EQ(a.phase, b.phase) << i;
    EXPECT_EQ(a.code, b.code) << i;
    EXPECT_EQ(a.value, b.value) << i;
    // Exactly the same floats, or the run drifts.
    EXPECT_EQ(a.pos.x, b.pos.x) << i;
    EXPECT_EQ(a.pos.y, b.pos.y) << i;
    EXPECT_EQ(a.seconds, b.seconds) << i;
  }
}

TEST(Replay, DataFilesComeBackByteForByte) {
  Replay r;
  // Lengths 0 to 4 cover every base64 padding; the bytes include a zero, line ends and 0xff.
  const std::string bytes[] = {"", "a", "ab", "abc", std::string("\0\n\r\xff", 4), std::string(3000, '\x7f')};
  // The string with the zero byte is built with its length, 4, or it would end at that zero. The
  // 3000 bytes become 4000 base64 characters in one word, so a long line has to be read whole.
  for (size_t i = 0; i < std::size(bytes); ++i) r.files.push_back({"f" + std::to_string(i) + ".txt", bytes[i]});
  std::string error;
  auto back = Replay::Parse(r.Write(), "r.replay", error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->files.size(), r.files.size());
  for (size_t i = 0; i < r.files.size(); ++i) {
    EXPECT_EQ(back->files[i].name, r.files[i].name);
    EXPECT_EQ(back->files[i].bytes, r.files[i].bytes) << i;
  }
}

TEST(Replay, VersionOneFilesStillRead) {
  // The text has no screen line and no closing end line, and endless stands where a mission would;
  // Parse must accept it like that.
  const char* text =
      "tobikage-replay 1\nseed 7\nendless\njumpControl 0\nframes 90\n"
      "at 46 touch 0 0 320 360\nat 47 key 44 1\nat 50 back\n";
  std::string error;
  auto r = Replay::Parse(text, "old.replay", error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->endless);
  EXPECT_EQ(r->screenWidth, 0);  // not recorded: the run's own size
  ASSERT_EQ(r->events.size(), 3u);
  EXPECT_EQ(r->events[0].kind, Replay::Event::Kind::Touch);
  EXPECT_EQ(r->events[1].kind, Replay::Event::Kind::Key);
  EXPECT_EQ(r->events[2].kind, Replay::Event::Kind::Back);
}

TEST(Replay, FaultsNameTheLine) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"", "r.replay:1"},
      {"not a replay\n", "r.replay:1"},
      {"tobikage-replay 4\n", "r.replay:1"},
      {"tobikage-replay 0\n", "r.replay:1"},
      {"tobikage-replay 2\nseed x\n", "r.replay:2"},
      {"tobikage-replay 2\nmission -1\n", "r.replay:2"},
      {"tobikage-replay 2\nscreen 0 720\n", "r.replay:2"},
      {"tobikage-replay 2\nscreen 1280\n", "r.replay:2"},
      {"tobikage-replay 2\nfile ../save.txt YQ==\n", "r.replay:2"},
      {"tobikage-replay 2\nfile save.txt YQ=\n", "r.replay:2"},
      {"tobikage-replay 2\nfile save.txt Y!==\n", "r.replay:2"},
      {"tobikage-replay 2\nfile save.txt Y=Q=\n", "r.replay:2"},
      {"tobikage-replay 2\nfile save.txt YQ== more\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 back\nat 4 back\n", "r.replay:3"},
      {"tobikage-replay 2\nat 5 back now\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 touch 0 7 1 1\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 touch 0 1 1\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 touch 0 1 1 2 3\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 key 9999 1\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 key 44 2\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 button 4 0 1\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 button 0 99 1\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 button 0 0\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 axis 0 1 40000\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 axis 0 9 0\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 axis 0 1 0.5\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 dt -0.01\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 dt 2\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 dt nan\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 pause 2\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 screen 1024 0\n", "r.replay:2"},
      {"tobikage-replay 2\nat 5 wave\n", "r.replay:2"},
      {"tobikage-replay 2\nframes 10\nbogus\n", "r.replay:3"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Replay::Parse(c.text, "r.replay", error)) << c.text;
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
  }
}

}  // namespace

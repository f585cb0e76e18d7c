// The replay file: written and read back to the same events bit for bit, and refused with the
// file, the line and the fault when it does not parse.
#include <gtest/gtest.h>

#include "app/Replay.h"

namespace {

TEST(Replay, WriteThenParseGivesTheSameRunAndEvents) {
  Replay r;
  r.seed = 4294967295u;
  r.mission = 12;
  r.jumpControl = 1;
  r.frames = 9001;
  r.AddTouch(3, 0, 0, {0.1f, 719.999939f});
  r.AddTouch(4, 1, 3, {1.0f / 3.0f, 1e-7f});
  r.AddKey(4, 82, true);
  r.AddBack(10);
  std::string error;
  auto back = Replay::Parse(r.Write(), "r.replay", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->mission, r.mission);
  EXPECT_FALSE(back->endless);
  EXPECT_EQ(back->jumpControl, 1);
  EXPECT_EQ(back->frames, 9001);
  ASSERT_EQ(back->events.size(), r.events.size());
  for (size_t i = 0; i < r.events.size(); ++i) {
    const auto& a = r.events[i];
    const auto& b = back->events[i];
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.finger, b.finger);
    EXPECT_EQ(a.phase, b.phase);
    // Exactly the same floats, or the run drifts.
    EXPECT_EQ(a.pos.x, b.pos.x);
    EXPECT_EQ(a.pos.y, b.pos.y);
  }
}

TEST(Replay, FaultsNameTheLine) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"", "r.replay:1"},
      {"not a replay\n", "r.replay:1"},
      {"tobikage-replay 2\n", "r.replay:1"},
      {"tobikage-replay 1\nseed x\n", "r.replay:2"},
      {"tobikage-replay 1\nmission -1\n", "r.replay:2"},
      {"tobikage-replay 1\nat 5 back\nat 4 back\n", "r.replay:3"},
      {"tobikage-replay 1\nat 5 touch 0 7 1 1\n", "r.replay:2"},
      {"tobikage-replay 1\nat 5 touch 0 1 1\n", "r.replay:2"},
      {"tobikage-replay 1\nat 5 key 9999 1\n", "r.replay:2"},
      {"tobikage-replay 1\nat 5 wave\n", "r.replay:2"},
      {"tobikage-replay 1\nframes 10\nbogus\n", "r.replay:3"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Replay::Parse(c.text, "r.replay", error)) << c.text;
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
  }
}

}  // namespace

// The executable run headless on the endless level with the scripted moves of
// tests/scenarios/ninja/moves.txt: the ninja's state in the report at chosen frames.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

struct Pose {
  int frame;
  const char* state;
  const char* animation;
};

class NinjaScenario : public ::testing::TestWithParam<Pose> {
 protected:
  /// The shipped script without its screenshot lines (the pictures are for looking at).
  static std::string Script() {
    std::ifstream in(std::string(TOBIKAGE_TEST_DATA_DIR) + "/../scenarios/ninja/moves.txt");
    std::stringstream out;
    std::string line;
    while (std::getline(in, line))
      if (line.find("screenshot") == std::string::npos) out << line << "\n";
    return out.str();
  }
};

TEST_P(NinjaScenario, TheReportShowsThePoseOfTheMove) {
  const Pose p = GetParam();
  testsupport::TempDir dir;
  const auto script = dir.Write("moves.txt", Script());
  const auto run =
      testsupport::RunGame(dir.path(), {"--endless", "--frames", std::to_string(p.frame), "--script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.report.contains("ninja")) << run.output;
  const auto& n = run.report["ninja"];
  EXPECT_EQ(n["state"], p.state);
  EXPECT_EQ(n["animation"], p.animation);
  EXPECT_EQ(n["hearts"], 1);
  EXPECT_FALSE(n["runLost"].get<bool>());
  // Running at 3 units a second from about frame 45: distance is x x 10.
  EXPECT_NEAR(n["distance"].get<int>(), (p.frame - 45) * 3.0 / 60.0 * 10.0, 12.0);
}

INSTANTIATE_TEST_SUITE_P(Moves, NinjaScenario,
                         ::testing::Values(Pose{108, "Jumping", "ninja_roll"}, Pose{127, "DoubleJumping", "ninja_jump"},
                                           Pose{149, "QuickDown", "ninja_dive_attack"},
                                           Pose{157, "DiveAttackLand", "ninja_dive_attack_land"},
                                           Pose{206, "Sliding", "ninja_slide"}, Pose{246, "Running", "ninja_shuriken"},
                                           Pose{301, "Running", "ninja_run"}));

}  // namespace

namespace {

// Quick taps of the jump key through the real input path, 43 frames apart (a jump lasts 40 and
// 43 frames shift the 60 Hz frames by one against the 50 Hz physics steps, so the six of each
// kind meet every phase, among them frames with no physics step): six pressed and released
// within one frame, six held for exactly one frame. Each one jumps: one jump sound per tap.
TEST(NinjaTaps, AKeyTapShorterThanAFrameOrAPhysicsStepStillJumps) {
  std::string script;
  int frame = 100;
  for (int held : {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}) {
    script += "at " + std::to_string(frame) + " key down Space\n";
    script += "at " + std::to_string(frame + held) + " key up Space\n";
    frame += 43;
  }
  testsupport::TempDir dir;
  const auto file = dir.Write("taps.txt", script);
  const auto run = testsupport::RunGame(
      dir.path(), {"--endless", "--seed", "7", "--frames", std::to_string(frame + 20), "--script", file.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.report.contains("audio")) << run.output;
  std::vector<int> jumps;
  for (const auto& e : run.report["audio"]["entries"])
    if (e[3] == "Sounds/jump") jumps.push_back(e[0].get<int>());
  EXPECT_EQ(jumps.size(), 12u) << "jump sounds at frames " << ::testing::PrintToString(jumps);
  EXPECT_EQ(run.report["ninja"]["hearts"], 1) << "the run must last through all the taps";
}

}  // namespace

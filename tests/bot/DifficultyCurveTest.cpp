// The difficulty curve's floor, counted over seeds: the novice bot (a new player's reaction time
// and slips) must win each of the first story missions often enough, and the full bot nearly
// always. A catalogue or section change that makes the early story harder fails here. Each
// mission is its own test so that ctest spreads them over the cores; scripts/curve.py measures
// the same thing over more seeds for the README's table.
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
using testsupport::RunGame;

struct Wins {
  int won = 0;
  int unfinished = 0;  // runs that ended without a result
  std::string lost;    // the seeds not won, with their outcome
};

Wins Play(int mission, const char* skill, int seeds) {
  Wins w;
  for (int seed = 1; seed <= seeds; ++seed) {
    testsupport::TempDir dir;
    auto run = RunGame(dir.path(), {"--bot", skill, "--mission", std::to_string(mission), "--seed",
                                    std::to_string(seed), "--frames", "20000"});
    EXPECT_EQ(run.exitCode, 0) << "mission " << mission << " seed " << seed << "\n" << run.output;
    const std::string outcome = run.report.contains("result") ? run.report["result"].value("outcome", "") : "";
    if (outcome == "won")
      ++w.won;
    else
      w.lost += " " + std::to_string(seed) + ":" + outcome;
    if (outcome.empty()) ++w.unfinished;
  }
  return w;
}

class DifficultyCurve : public ::testing::TestWithParam<int> {};

TEST_P(DifficultyCurve, NoviceWinsOftenEnoughAndTheFullBotAlways) {
  const int mission = GetParam();
#if defined(TOBIKAGE_ASAN)
  // Under the sanitizers these runs look for memory and undefined-behaviour faults, not at the
  // curve (the normal run counts it): every mission is still played by both skills, over two
  // novice seeds and one full-bot seed instead of ten to fourteen runs, and each run must end with
  // a result.
  const Wins novice = Play(mission, "novice", 2);
  EXPECT_EQ(novice.unfinished, 0) << "mission " << mission
                                  << ": a novice run ended without a result; lost:" << novice.lost;
  const Wins full = Play(mission, "full", 1);
  EXPECT_EQ(full.won, 1) << "mission " << mission << ": the full bot lost seeds" << full.lost;
#else
  // The first five missions are won in 70% of seeds, the first twenty in half of them.
  const int noviceSeeds = mission < 5 ? 10 : 6;
  const int floor = mission < 5 ? 7 : 3;
  const Wins novice = Play(mission, "novice", noviceSeeds);
  EXPECT_GE(novice.won, floor) << "mission " << mission << ": the novice won " << novice.won << " of " << noviceSeeds
                               << "; lost:" << novice.lost;
  const Wins full = Play(mission, "full", 4);
  EXPECT_EQ(full.won, 4) << "mission " << mission << ": the full bot lost seeds" << full.lost;
#endif
}

INSTANTIATE_TEST_SUITE_P(FirstTwentyMissions, DifficultyCurve, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Mission" + std::to_string(info.param);
                         });

TEST(NoviceBot, IsRepeatableFromItsSeedAndSlipsUnlikeTheFullBot) {
  // The same seed gives the same novice run; a novice run shows the slips the full bot never
  // makes, and the level drawn (the sections) is the same for both skills.
  testsupport::TempDir a, b, c;
  const std::vector<std::string> args = {"--mission", "14", "--seed", "3", "--frames", "20000"};
  auto with = [&](const char* skill) {
    std::vector<std::string> v = {"--bot", skill};
    v.insert(v.end(), args.begin(), args.end());
    return v;
  };
  auto first = RunGame(a.path(), with("novice"));
  auto second = RunGame(b.path(), with("novice"));
  auto full = RunGame(c.path(), with("full"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.report["bot"], second.report["bot"]);
  EXPECT_EQ(first.report["frameCount"], second.report["frameCount"]);
  EXPECT_EQ(first.report["bot"]["skill"], "novice");
  EXPECT_GT(first.report["bot"]["late"].get<int>() + first.report["bot"]["missed"].get<int>() +
                first.report["bot"]["throwsSkipped"].get<int>(),
            0);
  EXPECT_EQ(full.report["bot"]["skill"], "full");
  EXPECT_FALSE(full.report["bot"].contains("missed"));
  const auto& fs = full.report["run"]["sections"];
  const auto& ns = first.report["run"]["sections"];
  const size_t n = std::min(fs.size(), ns.size());
  ASSERT_GT(n, 3u);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(fs[i], ns[i]) << "section " << i;
}

TEST(NoviceBot, UnknownSkillIsRefused) {
  testsupport::TempDir dir;
  auto run = RunGame(dir.path(), {"--bot", "expert", "--mission", "0"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--bot"), std::string::npos) << run.output;
}

}  // namespace

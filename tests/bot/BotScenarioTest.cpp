// The autoplay bot in the real executable: it wins missions through touches alone, lasts in the
// endless run, and a recorded run played back ends with the same report.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
using testsupport::RunGame;

std::string Outcome(const testsupport::GameRun& run) {
  return run.report.contains("result") ? run.report["result"].value("outcome", "") : "";
}

TEST(BotScenario, WinsMissionZeroThroughItsOwnTouches) {
  testsupport::TempDir dir;
  auto run = RunGame(dir.path(), {"--bot", "--mission", "0"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Outcome(run), "won") << run.report.dump(2);
  EXPECT_GT(run.report["bot"]["jumps"].get<int>(), 0);
  EXPECT_EQ(run.report["errors"], 0) << run.output;
  // The run stops at its result screen, long before the bot's frame limit.
  EXPECT_LT(run.report["frameCount"].get<int>(), 20000);
}

TEST(BotScenario, WinsMostOfTheFirstTwentyMissions) {
  int won = 0;
  std::string lost;
  for (int m = 0; m < 20; ++m) {
    testsupport::TempDir dir;
    auto run = RunGame(dir.path(), {"--bot", "--mission", std::to_string(m), "--frames", "20000"});
    ASSERT_EQ(run.exitCode, 0) << "mission " << m << "\n" << run.output;
    if (Outcome(run) == "won")
      ++won;
    else
      lost += " " + std::to_string(m) + ":" + Outcome(run);
  }
  EXPECT_GE(won, 15) << "not won:" << lost;
}

TEST(BotScenario, EndlessRunLastsMinutes) {
  testsupport::TempDir dir;
  // Three minutes of game time.
  auto run = RunGame(dir.path(), {"--bot", "--endless", "--frames", "10800"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Outcome(run), "running") << run.report.dump(2);
  EXPECT_EQ(run.report["frameCount"], 10800);
  EXPECT_GT(run.report["run"]["distance"].get<int>(), 3000);
}

TEST(BotScenario, ReplayOfARecordedRunEndsWithTheSameReport) {
  // Mission 2 has the bot jump, slide and throw; mission 3 has it dive.
  for (const char* mission : {"2", "3"}) {
    testsupport::TempDir dir;
    const std::string replay = (dir.path() / "run.replay").string();
    auto recorded = RunGame(dir.path(), {"--bot", "--mission", mission, "--seed", "7", "--record", replay});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    testsupport::TempDir again;
    auto played = RunGame(again.path(), {"--replay", replay});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    // Everything but the bot's own counts (no bot plays back) and the wall-clock times of the
    // player's mission slots.
    for (const char* key : {"frameCount", "run", "ninja", "result", "pool", "errors", "activePanels"})
      EXPECT_EQ(recorded.report[key], played.report[key]) << "mission " << mission << ", " << key;
    EXPECT_EQ(recorded.report["player"]["gold"], played.report["player"]["gold"]);
    EXPECT_EQ(recorded.report["player"]["experience"], played.report["player"]["experience"]);
  }
}

TEST(BotScenario, BadReplayIsRefusedNamingTheFileAndLine) {
  testsupport::TempDir dir;
  auto file = dir.Write("bad.replay", "tobikage-replay 1\nseed 3\nat 5 touch 0 9 1 2\n");
  auto run = RunGame(dir.path(), {"--replay", file.string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("bad.replay:3"), std::string::npos) << run.output;
}

TEST(BotScenario, BenchPrintsItsFiguresAsOneJsonObject) {
  testsupport::TempDir dir;
  auto run = RunGame(dir.path(), {"--bench", "--minutes", "0.1"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // --report gets the same object as stdout.
  ASSERT_TRUE(run.report.is_object()) << run.output;
  EXPECT_EQ(run.report["frames"], 360);
  EXPECT_GT(run.report["simulatedFramesPerSecond"].get<double>(), 60.0);
  for (const char* key : {"frameMs", "frameCpuMs", "fixedStepMs", "botMs"}) {
    const auto& s = run.report[key];
    EXPECT_GT(s["count"].get<int>(), 0) << key;
    EXPECT_LE(s["median"].get<double>(), s["max"].get<double>()) << key;
    // Too few samples for a p99 to mean anything: only the maximum is given.
    EXPECT_FALSE(s.contains("p99")) << key;
  }
  EXPECT_EQ(run.report["seed"], 1);
  EXPECT_EQ(run.report["mission"], "endless");
  EXPECT_EQ(run.report["poolScale"], 1);
  const double share = run.report["box2dShareOfFixedStep"].get<double>();
  EXPECT_GT(share, 0.0);
  EXPECT_LT(share, 1.0);
  EXPECT_GT(run.report["sectionPlacementFrameMs"]["count"].get<int>(), 0);
  EXPECT_GT(run.report["peakResidentKiB"].get<long>(), 0);
  EXPECT_GT(run.report["startupMs"].get<double>(), 0.0);
  EXPECT_TRUE(run.report.contains("steadyStateAllocationsPerFrame"));
}

// Ten seeds of five-minute endless runs: after each run's first 300 frames, no frame of play
// allocates, the frames that place a section included (only the frame a run ends in, with its
// result, analytics event and save, is counted apart), and no pool bin runs empty. Counts, not
// times.
TEST(BotScenario, TenSeedsOfEndlessPlayAllocateNothingInSteadyFramesAndGrowNoBin) {
#if defined(__SANITIZE_ADDRESS__) || defined(TOBIKAGE_ASAN)
  GTEST_SKIP() << "the sanitizer's allocator stays in place and nothing is counted";
#else
  std::vector<testsupport::TempDir> dirs(10);
  std::vector<std::future<testsupport::GameRun> > runs;
  for (int seed = 1; seed <= 10; ++seed)
    runs.push_back(std::async(std::launch::async, [&dirs, seed] {
      return RunGame(dirs[static_cast<size_t>(seed - 1)].path(),
                     {"--bench", "--minutes", "5", "--seed", std::to_string(seed)});
    }));
  for (int seed = 1; seed <= 10; ++seed) {
    const testsupport::GameRun run = runs[static_cast<size_t>(seed - 1)].get();
    ASSERT_EQ(run.exitCode, 0) << "seed " << seed << "\n" << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    EXPECT_EQ(run.report["seed"], seed);
    EXPECT_TRUE(run.report["allocationsCounted"].get<bool>());
    EXPECT_EQ(run.report["poolBinsGrown"], nlohmann::json::array()) << "seed " << seed;
    const auto& steady = run.report["steadyStateAllocationsPerFrame"];
    // Five minutes are 18 000 frames; at most three runs' warm-ups are left out.
    EXPECT_GT(steady["count"].get<int>(), 17000) << "seed " << seed;
    EXPECT_EQ(steady["max"], 0) << "seed " << seed << ": " << steady.dump();
    // Sections streamed in during play are among those frames (some fifty in five minutes).
    EXPECT_GT(run.report["placementFrameAllocations"]["count"].get<int>(), 30) << "seed " << seed;
    EXPECT_EQ(run.report["placementFrameAllocations"]["max"], 0) << "seed " << seed;
    // The counter does see allocations: a run's start makes some, and so does its end.
    EXPECT_GT(run.report["allocationsPerFrame"].get<double>(), 0.0) << "seed " << seed;
    if (run.report["runEndFrameAllocations"]["count"].get<int>() > 0) {
      EXPECT_GT(run.report["runEndFrameAllocations"]["max"].get<double>(), 0) << "seed " << seed;
    }
  }
#endif
}

// Story missions of every type at three levels of difficulty, with two seeds each: two game
// minutes of the bot playing the one mission over and over (won or lost, then started again).
// After each run's first 300 frames nothing allocates, the frames that rewrite the goal line
// and those of the win sequence included; only the frame that settles a run (its analytics
// event) and the one its result screen opens in are counted apart. No pool bin runs empty.
TEST(BotScenario, StoryMissionsOfEveryTypeAllocateNothingInSteadyFramesAndGrowNoBin) {
#if defined(__SANITIZE_ADDRESS__) || defined(TOBIKAGE_ASAN)
  GTEST_SKIP() << "the sanitizer's allocator stays in place and nothing is counted";
#else
  // Catalogue indices: Espionage, Infiltration, Assassination, Sabotage and Wandering, very easy,
  // medium and hard.
  const int missions[] = {0, 1, 2, 3, 4, 63, 64, 60, 61, 62, 142, 143, 144, 140, 141};
  const int seeds[] = {1, 2};
  struct Case {
    int mission, seed;
  };
  std::vector<Case> cases;
  for (int mission : missions)
    for (int seed : seeds) cases.push_back({mission, seed});
  std::vector<testsupport::TempDir> dirs(cases.size());
  std::vector<std::future<testsupport::GameRun> > runs;
  for (size_t i = 0; i < cases.size(); ++i)
    runs.push_back(std::async(std::launch::async, [&dirs, &cases, i] {
      return RunGame(dirs[i].path(), {"--bench", "--minutes", "2", "--mission", std::to_string(cases[i].mission),
                                      "--seed", std::to_string(cases[i].seed)});
    }));
  int ended = 0, replayed = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const testsupport::GameRun run = runs[i].get();
    const std::string name = "mission " + std::to_string(cases[i].mission) + ", seed " + std::to_string(cases[i].seed);
    ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    EXPECT_EQ(run.report["mission"], cases[i].mission) << name;
    EXPECT_EQ(run.report["seed"], cases[i].seed) << name;
    EXPECT_TRUE(run.report["allocationsCounted"].get<bool>());
    EXPECT_EQ(run.report["poolBinsGrown"], nlohmann::json::array()) << name;
    const auto& steady = run.report["steadyStateAllocationsPerFrame"];
    // Two minutes are 7 200 frames; each run's warm-up is left out.
    EXPECT_GT(steady["count"].get<int>(), 4000) << name;
    EXPECT_EQ(steady["max"], 0) << name << ": " << steady.dump();
    ended += run.report["runEndFrameAllocations"]["count"].get<int>() > 0;
    replayed += run.report["runs"].get<int>() > 2;
  }
  // Most missions end within the two minutes, and some are played a second and third time.
  EXPECT_GT(ended, static_cast<int>(cases.size()) / 2);
  EXPECT_GT(replayed, 0);
#endif
}

}  // namespace

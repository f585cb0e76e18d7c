// Two hundred bot runs in one game process: the object pools settle at their sizes and the
// process's memory stops growing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "app/Game.h"
#include "support/TempDir.h"

namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(BotSoak, TwoHundredRunsKeepPoolsAndMemorySteady) {
  testsupport::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.bot = true;
  o.dataDir = (dir.path() / "data").string();
  // The Wandering mission: one of the shortest the bot wins.
  o.mission = 4;
  o.frames = 2'000'000;
  Game game(o);
  ASSERT_TRUE(game.Init());
  game.KeepRunningAfterRunEnd();

  // Pools grow to the largest burst of effects and pieces seen so far; by half way they have
  // seen nearly all. A run that loses one pooled object would add a hundred after that.
#if defined(TOBIKAGE_ASAN)
  // Under the sanitizers a third of the runs: the same restarts and pool cycles, and a lost
  // object still adds thirty after the warm-up; the leak check at exit does the rest.
  constexpr int kRuns = 60;
#else
  constexpr int kRuns = 200;
#endif
  constexpr int kWarmupRuns = kRuns / 2;
  std::map<std::string, int> warmCount, lastCount;
  long warmResident = 0;
  int runs = 0, won = 0;
  long long runFrames = 0;
  bool restarting = false;
  while (runs < kRuns && !game.finished()) {
    game.Step();
    ++runFrames;
    ASSERT_LT(runFrames, 20000) << "run " << runs << " did not end";
    const bool over = Game::RunOver();
    if (restarting) {
      restarting = over;
      continue;
    }
    if (!over) continue;
    const nlohmann::json report = game.Report();
    if (report["result"]["outcome"] == "won") ++won;
    for (const auto& bin : report["pool"]) {
      const std::string name = bin["template"];
      if (runs == kWarmupRuns) warmCount[name] = bin["count"];
      lastCount[name] = bin["count"];
    }
    if (runs == kWarmupRuns) warmResident = ResidentKiB();
    ++runs;
    runFrames = 0;
    restarting = true;
    game.RestartDirect();
  }
  ASSERT_EQ(runs, kRuns) << game.Report().dump(2);
  int grown = 0;
  for (const auto& [name, count] : lastCount) {
    const int growth = count - warmCount[name];
    // A larger burst than any before (a break's pieces come several at once) may still add a
    // few; a leak adds one or more every run.
    EXPECT_LE(growth, 5) << "pool '" << name << "' kept growing";
    grown += std::max(0, growth);
  }
  EXPECT_LT(grown, 20);
  EXPECT_GT(won, kRuns * 3 / 4);
#if !defined(__SANITIZE_ADDRESS__) && !defined(TOBIKAGE_ASAN)
  // A leak of even a few hundred bytes a frame would show over the 100 runs after warm-up.
  // (Under AddressSanitizer freed memory is held back in quarantine, so the resident size grows
  // without a leak there; its leak check at exit stands in for this.)
  EXPECT_LT(ResidentKiB() - warmResident, 16 * 1024);
#else
  (void)warmResident;
#endif
  game.Shutdown();
}

}  // namespace

// One game process plays the same mission twenty times with the bot, leaving each result screen
// by the back key as a player would and starting again from the menu. Everything a run takes
// from the object pool must be back on the menu, and no bin may have grown: the pool list's start
// counts cover a whole run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Game.h"
#include "engine/pool/ObjectPool.h"
#include "support/TempDir.h"

namespace {

constexpr int kRuns = 20;
// Frames to wait for each step of the cycle before the test gives up.
constexpr int kRunFrames = 20000;
constexpr int kScreenFrames = 600;

void PressBack() {
  // Through the platform's event queue, like a key on the keyboard.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

bool Contains(const nlohmann::json& names, const std::string& name) {
  for (const auto& n : names)
    if (n == name) return true;
  return false;
}

bool OnResultScreen(const nlohmann::json& report) {
  const auto& active = report["activePanels"];
  return Contains(active, "WinPanel") || Contains(active, "FailedPanel") || Contains(active, "EndlessFinishPanel");
}

bool OnMenu(const nlohmann::json& report) {
  const auto& active = report["activePanels"];
  return !Game::RunOver() && (Contains(active, "MainPanel") || Contains(active, "UpgradePanel"));
}

std::map<std::string, engine::ObjectPool::BinStats> Bins() {
  std::vector<engine::ObjectPool::BinStats> stats;
  engine::ObjectPool::instance()->Stats(stats);
  std::map<std::string, engine::ObjectPool::BinStats> bins;
  for (const auto& s : stats) bins[s.templateName] = s;
  return bins;
}

TEST(RepeatedMissionPools, TwentyRunsFromTheMenuLeaveEveryBinAsTheFirstRunLeftIt) {
  testsupport::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.bot = true;
  o.dataDir = (dir.path() / "data").string();
  o.mission = 0;
  o.frames = 4'000'000;
  Game game(o);
  ASSERT_TRUE(game.Init());
  game.KeepRunningAfterRunEnd();

  std::map<std::string, engine::ObjectPool::BinStats> afterFirst;
  std::map<std::string, int> peak;
  int won = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int frames = 0;
    while (!(Game::RunOver() && OnResultScreen(game.Report()))) {
      game.Step();
      ASSERT_LT(++frames, kRunFrames) << "the run did not reach its result screen";
    }
    if (game.Report()["result"]["outcome"] == "won") ++won;
    for (const auto& [name, bin] : Bins()) peak[name] = std::max(peak[name], bin.peakInUse);

    PressBack();
    frames = 0;
    while (!OnMenu(game.Report())) {
      game.Step();
      ASSERT_LT(++frames, kScreenFrames) << "the back key did not lead to the menus: " << game.Report()["activePanels"];
    }
    // A few frames on the menu: effects and routines that outlive the run have had their turn.
    for (int i = 0; i < 30; ++i) game.Step();

    const auto bins = Bins();
    for (const auto& [name, bin] : bins)
      EXPECT_EQ(bin.inUse, 0) << "'" << name << "' still has instances out on the menu";
    if (run == 0) {
      afterFirst = bins;
    } else {
      for (const auto& [name, bin] : bins)
        EXPECT_EQ(bin.count, afterFirst[name].count) << "'" << name << "' grew after the first run";
    }
    game.RestartDirect();
  }
  // The bot wins this mission; a run lost now and then still cycles the pools the same way.
  EXPECT_GT(won, kRuns / 2);
  for (const auto& [name, bin] : Bins())
    EXPECT_EQ(bin.count, bin.startCount) << "'" << name << "' had to grow: " << peak[name]
                                         << " out at once; raise its start count in the pool list";
  game.Shutdown();
}

}  // namespace

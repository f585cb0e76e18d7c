// One frame of a full endless level with the bot playing: fixed steps, physics, streaming and
// the per-frame calls, as the game runs them headless. Counters: fixed steps and heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AllocationCounter.h"
#include "app/Game.h"
#include "engine/core/World.h"

namespace {

void BM_FullLevelFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tobikage-level-bench";
  std::filesystem::remove_all(dir);
  AppOptions o;
  o.headless = true;
  o.bot = true;
  o.endless = true;
  o.dataDir = dir.string();
  o.frames = 1LL << 40;
  Game game(o);
  if (!game.Init()) {
    state.SkipWithError("the game did not start");
    return;
  }
  game.KeepRunningAfterRunEnd();
  // Past the intro drop, with the level streaming ahead.
  for (int i = 0; i < 600; ++i) game.Step();
  long long steps = 0;
  const long long allocBefore = AllocationCounter::count();
  for (auto _ : state) {
    game.Step();
    steps += game.world().lastFrameFixedSteps();
    if (Game::RunOver()) game.RestartDirect();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fixedStepsPerFrame"] = static_cast<double>(steps) / frames;
  state.counters["allocationsPerFrame"] = static_cast<double>(AllocationCounter::count() - allocBefore) / frames;
  game.Shutdown();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
BENCHMARK_MAIN();

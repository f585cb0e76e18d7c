#include "app/Bench.h"

#include <box2d/b2_world.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/AllocationCounter.h"
#include "app/BenchProbe.h"
#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/ObjectPool.h"
#include "game/LevelManager.h"
#include "level/SectionPlacement.h"
#include "player/Ninja.h"
#include "services/AudioTrace.h"

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of this thread, in milliseconds: unlike wall time it does not count the time the
// machine gave to other processes.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A p99 says something only with enough samples above it; below this count the summary gives
// the maximum as the maximum and no p99.
constexpr size_t kMinSamplesForP99 = 1000;

nlohmann::json Summary(std::vector<double> v) {
  if (v.empty()) return {{"count", 0}};
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
  double sum = 0.0;
  for (double x : v) sum += x;
  nlohmann::json out = {
      {"count", v.size()}, {"mean", sum / static_cast<double>(v.size())}, {"median", at(0.5)}, {"max", v.back()}};
  if (v.size() >= kMinSamplesForP99) out["p99"] = at(0.99);
  return out;
}

// Frames at the start of each run (the intro drop and first placements) left out of the steady
// state.
constexpr long long kWarmupFrames = 300;
}  // namespace

int Bench::Run(const AppOptions& options) {
  AppOptions o = options;
  o.bench = false;
  o.headless = true;
  o.bot = true;
  // Endless runs unless a story mission is named: then that mission is played again and again.
  o.endless = !o.mission.has_value();
  o.screenshotFile.clear();
  o.scriptFile.clear();
  o.recordFile.clear();
  const long long frames = std::max(1LL, static_cast<long long>(o.benchMinutes * 60.0 * 60.0));
  o.frames = frames + 1;
  engine::ObjectPool::SetStartCountScale(o.poolScale);

  const auto t0 = Clock::now();
  Game game(o);
  if (!game.Init()) return 1;
  // The bench's report has no sound log: keeping one (for --report) would be all that
  // allocates in play.
  AudioTrace::Enable(false);
  game.KeepRunningAfterRunEnd();
  game.Step();
  const double startupMs = Ms(Clock::now() - t0);

  engine::World& world = game.world();
  BenchProbe* probe = world.CreateGameObject("BenchProbe")->AddComponent<BenchProbe>();
  engine::Physics2D* physics = engine::Physics2D::Of(world);

  std::vector<double> frameMs, frameCpuMs, botMs, fixedMs, fixedCpuMs, placementFrameMs, placementMs, steadyAllocs,
      placementAllocs, runEndAllocs;
  for (auto* v : {&frameMs, &frameCpuMs, &botMs, &fixedMs, &fixedCpuMs, &steadyAllocs})
    v->reserve(static_cast<size_t>(frames));
  double totalMs = 0.0, totalCpuMs = 0.0, physicsMs = 0.0, fixedTotalMs = 0.0;
  long long allocations = 0, runs = 1, runFrame = 0, fixedSteps = 0;
  std::vector<double> runSeconds;
  bool restarting = false;
  size_t placed = LevelManager::PlacedSections().size();

  const bool traceAllocations = std::getenv("TOBIKAGE_TRACE_ALLOCATIONS") != nullptr;
  for (long long f = 0; f < frames && !game.finished(); ++f) {
    probe->Begin();
    AllocationCounter::SetTracing(traceAllocations && runFrame >= kWarmupFrames);
    const double physicsBefore = physics ? physics->totalStepSeconds() : 0.0;
    const long long allocBefore = AllocationCounter::count();
    const long long finishedBefore = LevelManager::RunsFinished();
    const double placementBefore = SectionPlacement::totalSeconds();
    const double botBefore = game.botSeconds();
    const double cpuStart = ThreadCpuMs();
    const auto start = Clock::now();
    game.Step();
    const auto end = Clock::now();
    const double cpuEnd = ThreadCpuMs();
    AllocationCounter::SetTracing(false);
    const long long frameAllocs = AllocationCounter::count() - allocBefore;
    // The bot's choice of input is not part of the game's frame: reported on its own and taken
    // out of both the wall and the CPU time (it runs on this thread, without waiting).
    const double bot = (game.botSeconds() - botBefore) * 1000.0;
    botMs.push_back(bot);
    const double ms = Ms(end - start) - bot;
    const double cpu = std::max(0.0, cpuEnd - cpuStart - bot);
    frameMs.push_back(ms);
    frameCpuMs.push_back(cpu);
    totalMs += ms;
    totalCpuMs += cpu;
    allocations += frameAllocs;
    const double stepMs = physics ? (physics->totalStepSeconds() - physicsBefore) * 1000.0 : 0.0;
    physicsMs += stepMs;
    const int steps = world.lastFrameFixedSteps();
    if (probe->fixedStarted && steps > 0) {
      const double all = Ms(probe->updateStart - probe->fixedStart);
      fixedTotalMs += all;
      fixedSteps += steps;
      if (steps == 1) {
        fixedMs.push_back(all);
        fixedCpuMs.push_back(probe->updateCpuMs - probe->fixedCpuMs);
      }
    }
    ++runFrame;
    const size_t nowPlaced = LevelManager::PlacedSections().size();
    const bool placedNow = nowPlaced > placed;
    // Streaming places one section at a time (two for the end of a level); a run's start places
    // its first five at once, while the intro card shows, and is left out.
    if (placedNow && nowPlaced - placed <= 2) {
      placementFrameMs.push_back(ms);
      placementMs.push_back((SectionPlacement::totalSeconds() - placementBefore) * 1000.0 /
                            static_cast<double>(nowPlaced - placed));
    }
    placed = nowPlaced;
    // The frames a run ends in are not play: the one that settles it (the pay, the analytics
    // event) and the one its result screen opens in. An endless run does both in one frame; a
    // won mission settles first and shows its screen after the ninja's win.
    const bool over = Game::RunOver();
    const bool ending = (over && !restarting) || LevelManager::RunsFinished() != finishedBefore;
    // Placing a section is part of play: those frames count in the steady state and are also
    // summed up on their own.
    if (runFrame > kWarmupFrames) {
      (ending ? runEndAllocs : steadyAllocs).push_back(static_cast<double>(frameAllocs));
      if (placedNow && !ending) placementAllocs.push_back(static_cast<double>(frameAllocs));
    }
    // The traced stacks above belong to this frame: say which kind it was.
    if (traceAllocations && frameAllocs > 0 && runFrame > kWarmupFrames)
      std::fprintf(stderr, "end of a %s frame with %lld allocations\n",
                   ending      ? "run-end"
                   : placedNow ? "placement"
                               : "steady-state",
                   frameAllocs);

    if (restarting) {
      restarting = over;
    } else if (over) {
      restarting = true;
      runSeconds.push_back(static_cast<double>(runFrame) / 60.0);
      runFrame = 0;
      ++runs;
      game.RestartDirect();
      placed = 0;
    }
  }
  if (runFrame > 0) runSeconds.push_back(static_cast<double>(runFrame) / 60.0);

  // Bins that ran empty and grew during play: their start counts in the pool list are too low.
  // Beside them, each bin's most out at once and its start count: the headroom the list leaves.
  nlohmann::json grown = nlohmann::json::array();
  nlohmann::json peaks = nlohmann::json::object();
  if (engine::ObjectPool* pool = engine::ObjectPool::instance()) {
    std::vector<engine::ObjectPool::BinStats> bins;
    pool->Stats(bins);
    for (const auto& b : bins) peaks[b.templateName] = {b.peakInUse, b.startCount};
    for (const auto& b : bins)
      if (b.count > b.startCount)
        grown.push_back({{"template", b.templateName},
                         {"startCount", b.startCount},
                         {"count", b.count},
                         {"peakInUse", b.peakInUse}});
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double simulatedSeconds = totalMs / 1000.0;
  nlohmann::json out = {
      {"gameMinutes", o.benchMinutes},
      {"frames", frameMs.size()},
      {"seed", game.seed()},
      {"mission", o.mission ? nlohmann::json(*o.mission) : nlohmann::json("endless")},
      {"poolScale", o.poolScale},
      {"simulatedFramesPerSecond", simulatedSeconds > 0 ? static_cast<double>(frameMs.size()) / simulatedSeconds : 0.0},
      {"frameMs", Summary(frameMs)},
      {"frameCpuMs", Summary(frameCpuMs)},
      {"frameCpuMsTotal", totalCpuMs},
      {"botMs", Summary(botMs)},
      {"fixedStepMs", Summary(fixedMs)},
      {"fixedStepCpuMs", Summary(fixedCpuMs)},
      {"fixedSteps", fixedSteps},
      {"box2dShareOfFixedStep", fixedTotalMs > 0 ? physicsMs / fixedTotalMs : 0.0},
      {"sectionPlacementMs", Summary(placementMs)},
      {"sectionPlacementFrameMs", Summary(placementFrameMs)},
      {"allocationsPerFrame",
       frameMs.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frameMs.size())},
      {"steadyStateAllocationsPerFrame", Summary(steadyAllocs)},
      {"placementFrameAllocations", Summary(placementAllocs)},
      {"runEndFrameAllocations", Summary(runEndAllocs)},
      {"allocationsCounted", AllocationCounter::counting()},
      {"peakResidentKiB", usage.ru_maxrss},
      {"startupMs", startupMs},
      {"runs", runs},
      {"runSeconds", Summary(runSeconds)},
      {"poolBinsGrown", grown},
      {"poolPeakInUse", peaks},
      // Bodies in Box2D's list at the end: those of live objects only (pooled ones leave it).
      {"box2dBodies", physics ? physics->box2dWorld().GetBodyCount() : 0},
  };
  game.Shutdown();
  const std::string text = out.dump(2);
  std::printf("%s\n", text.c_str());
  if (!o.reportFile.empty()) {
    std::ofstream file(o.reportFile);
    file << text << "\n";
  }
  return 0;
}

// Costs of the local services on the game thread: one analytics event appended to its file,
// and the games service's reports of a run's end written at once or once per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "progress/GameData.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsService.h"
#include "services/LocalAnalyticsService.h"
#include "services/LocalGamesService.h"

namespace {

class BenchDir {
 public:
  BenchDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("tobikage-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void BM_AnalyticsMissionComplete(benchmark::State& state) {
  BenchDir dir;
  LocalAnalyticsService local(dir.path / LocalAnalyticsService::kFileName, 512 * 1024);
  AnalyticsService::SetCurrent(&local);
  for (auto _ : state) AnalyticsManager::MissionComplete(7, "Assassination", true, 812.5f, 140, 12, 1);
  AnalyticsService::SetCurrent(nullptr);
}
BENCHMARK(BM_AnalyticsMissionComplete);

// The reports of one run's end: gold, enemies, distance, the endless count and the score.
void ReportRunEnd(LocalGamesService& s, int run) {
  s.SubmitEvent(GameData::EVENT_GOLD_SOURCE, 140);
  s.SubmitEvent(GameData::EVENT_ENEMIES_KILLED, 12);
  s.SubmitEvent(GameData::EVENT_DISTANCE_RAN, 812);
  s.SubmitEvent(GameData::EVENT_MISSION_ENDLESS, 1);
  s.ReportScore(GameData::LEADERBOARD_ID, 800 + run);
}

void BM_GamesServiceRunEnd(benchmark::State& state) {
  BenchDir dir;
  LocalGamesService s(dir.path / LocalGamesService::kFileName);
  s.Authenticate(nullptr);
  const bool deferred = state.range(0) != 0;
  s.SetDeferredWrites(deferred);
  int run = 0;
  for (auto _ : state) {
    ReportRunEnd(s, ++run);
    s.Flush();  // the end of the frame
  }
  state.SetLabel(deferred ? "one write per frame" : "a write per report");
}
BENCHMARK(BM_GamesServiceRunEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Save-file costs with every progress record present: a full start-up load
// (DataStorage::Initialize), a save point with nothing changed, a save point after one change
// (a whole atomic write, fsync included), and the table codec alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/HXHash.h"
#include "storage/SaveFileTables.h"

namespace {

// A data folder holding a save in which every record is away from its default, so every key
// is stored: the largest save the game writes.
class FullSave {
 public:
  FullSave() {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "tobikage-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    DataStorage::SetDataDirectory(dir);
    DataStorage::Initialize();
    PlayerStats::PlayerGoldIncrement(1000000);
    PlayerStats::PlayerGemsIncrement(50);
    PlayerStats::PlayerVideoAdsWatchedIncrement();
    PlayerStats::PlayerChestsOpeneedIncrement();
    while (!PlayerStats::HaveAllUpgrades()) {
      PlayerStats::PlayerShurikenLevelUp();
      PlayerStats::PlayerSlideLevelUp();
      PlayerStats::PlayerHealthLevelUp();
      PlayerStats::PickupMagnetLevelUp();
      PlayerStats::PickupSeekerLevelUp();
    }
    PlayerStats::ExperiencePointsIncrement(2000);
    PlayerStats::EndlessHighScoreSubmit(4321);
    PlayerStats::SetCurrentMission(40);
    for (int i = 0; i < 5; ++i) PlayerStats::UpdateActiveMissionData(i, 30 + i, DateTime::Now().AddMinutes(i));
    for (int i = 0; i < 4; ++i) PlayerStats::UpdateChestData(i, CHEST_LEVEL_2, i == 0);
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7}) PlayerStats::UnlockNewShuriken(id);
    PlayerStats::SetCurrentShuriken(5);
    for (int l = 1; l <= 9; ++l) PlayerStats::SetAchievementForLevel(l);
    PlayerStats::SetMissionsThisVersion(3);
    DataStorage::SetJumpControl(1);
    DataStorage::SetTutorialPlayed();
    if (!DataStorage::Save()) std::abort();
    path = DataStorage::saveFile()->filePath();
    DataStorage::Shutdown();
  }
  ~FullSave() {
    DataStorage::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir, path;
};

FullSave& Save() {
  static FullSave save;
  return save;
}

void BM_DataStorageInitialize(benchmark::State& state) {
  FullSave& save = Save();
  for (auto _ : state) {
    DataStorage::Shutdown();
    DataStorage::SetDataDirectory(save.dir);
    DataStorage::Initialize();
    benchmark::DoNotOptimize(PlayerStats::PlayerGold());
  }
  state.counters["saveBytes"] = static_cast<double>(std::filesystem::file_size(save.path));
  state.counters["entries"] = static_cast<double>(DataStorage::saveFile()->tables().intValues.size() +
                                                  DataStorage::saveFile()->tables().stringValues.size() +
                                                  DataStorage::saveFile()->tables().hashValues.size());
  DataStorage::Shutdown();
}
BENCHMARK(BM_DataStorageInitialize)->Unit(benchmark::kMicrosecond);

// A save point at which nothing changed: every record is compared with the cache; no write.
void BM_DataStorageSaveUnchanged(benchmark::State& state) {
  FullSave& save = Save();
  DataStorage::Shutdown();
  DataStorage::SetDataDirectory(save.dir);
  DataStorage::Initialize();
  DataStorage::Save();
  for (auto _ : state) benchmark::DoNotOptimize(DataStorage::Save());
  state.counters["writes"] = DataStorage::saveFile()->writeCount();
  DataStorage::Shutdown();
}
BENCHMARK(BM_DataStorageSaveUnchanged)->Unit(benchmark::kMicrosecond);

// A save point after a run changed the gold: the whole file is written through the
// temporary file with both flushes.
void BM_DataStorageSaveChanged(benchmark::State& state) {
  FullSave& save = Save();
  DataStorage::Shutdown();
  DataStorage::SetDataDirectory(save.dir);
  DataStorage::Initialize();
  for (auto _ : state) {
    PlayerStats::PlayerGoldIncrement(1);
    if (!DataStorage::Save()) state.SkipWithError("save failed");
  }
  DataStorage::Shutdown();
}
BENCHMARK(BM_DataStorageSaveChanged)->Unit(benchmark::kMicrosecond);

void BM_SaveFileTablesDecodeEncode(benchmark::State& state) {
  std::ifstream in(Save().path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (auto _ : state) {
    auto tables = SaveFileTables::Decode(bytes);
    benchmark::DoNotOptimize(tables->Encode(0, 0));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveFileTablesDecodeEncode);

void BM_HXHash(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HXHash::GetHash("activemission3_key_index"));
}
BENCHMARK(BM_HXHash);

}  // namespace

BENCHMARK_MAIN();

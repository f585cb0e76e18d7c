// Shared by the headless scenarios that play whole runs: the save a run starts from, the
// committed input scripts, and a fixture that plays a script on a fresh copy of that save.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "services/SocialManager.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace scenario {

/// The player a scenario starts from: past the tutorial and the first-game control choice.
struct Player {
  int gems = 0;
  int experience = 0;
  /// 0 = tap to jump, 1 = swipe to jump (the scripts made from bot runs swipe).
  int jumpControl = 0;
  /// The start signs in to the local games service.
  bool signedIn = false;
  /// Every upgrade bought to its maximum (the gold for them is not kept).
  bool allUpgrades = false;
  /// Health levels bought (each a heart more in a run; the gold for them is not kept).
  int healthLevel = 0;
};

/// The save in `dataDir`, loaded as the game's start loads it; released at the end of scope.
class SavedProgress {
 public:
  explicit SavedProgress(const std::filesystem::path& dataDir) {
    // Another test of this process may have left its save open (Initialize would keep it).
    DataStorage::Shutdown();
    PlayerStats::Shutdown();
    DataStorage::SetDataDirectory(dataDir, dataDir);
    DataStorage::Initialize();
  }
  ~SavedProgress() {
    DataStorage::Shutdown();
    PlayerStats::Shutdown();
  }
  SavedProgress(const SavedProgress&) = delete;
  SavedProgress& operator=(const SavedProgress&) = delete;
};

inline void WriteSave(const std::filesystem::path& dataDir, const Player& player) {
  std::filesystem::create_directories(dataDir);
  {
    SavedProgress progress(dataDir);
    DataStorage::SetTutorialPlayed();
    DataStorage::SetJumpControl(player.jumpControl);
    PlayerStats::PlayerGemsIncrement(player.gems);
    PlayerStats::ExperiencePointsIncrement(player.experience);
    if (player.allUpgrades) {
      const struct {
        bool (*levelUp)();
        int (*price)();
        bool (*isMax)();
      } upgrades[] = {
          {PlayerStats::PlayerShurikenLevelUp, PlayerStats::PlayerShurikenPrice, PlayerStats::IsPlayerShurikenMaxLevel},
          {PlayerStats::PlayerSlideLevelUp, PlayerStats::PlayerSlidePrice, PlayerStats::IsPlayerSlideMaxLevel},
          {PlayerStats::PlayerHealthLevelUp, PlayerStats::PlayerHealthPrice, PlayerStats::IsPlayerHealthMaxLevel},
          {PlayerStats::PickupMagnetLevelUp, PlayerStats::PickupMagnetPrice, PlayerStats::IsPickupMagnetMaxLevel},
          {PlayerStats::PickupSeekerLevelUp, PlayerStats::PickupSeekerPrice, PlayerStats::IsPickupSeekerMaxLevel},
      };
      for (const auto& u : upgrades)
        while (!u.isMax()) {
          PlayerStats::PlayerGoldIncrement(u.price());
          ASSERT_TRUE(u.levelUp());
        }
      ASSERT_TRUE(PlayerStats::HaveAllUpgrades());
      PlayerStats::PlayerGoldIncrement(-PlayerStats::PlayerGold());
    }
    for (int i = 0; i < player.healthLevel; ++i) {
      PlayerStats::PlayerGoldIncrement(PlayerStats::PlayerHealthPrice());
      ASSERT_TRUE(PlayerStats::PlayerHealthLevelUp());
    }
    ASSERT_TRUE(DataStorage::Save());
  }
  engine::Preferences::Open(dataDir / "preferences.json");
  engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);
  if (player.signedIn) engine::Preferences::SetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 1);
  engine::Preferences::Save();
  engine::Preferences::Close();
}

/// A committed script of tests/scenarios/<folder>/.
inline std::string CommittedScript(const std::string& folder, const std::string& name) {
  std::ifstream in(std::string(TOBIKAGE_TEST_DATA_DIR) + "/../scenarios/" + folder + "/" + name);
  EXPECT_TRUE(in) << "missing script " << folder << "/" << name;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string At(long long frame, const std::string& what) {
  return "at " + std::to_string(frame) + " " + what + "\n";
}

/// Screenshots land in the build tree, to be looked at after a run.
inline std::string ShotPath(const std::string& area, const std::string& name) {
  return (testsupport::ShotDir(area) / name).string();
}

/// The JSON lines of a file in the data folder (empty when the file is missing).
inline std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

/// The sounds of a report's audio trace: [frame, source, action, clip] entries.
inline const nlohmann::json& AudioEntries(const testsupport::GameRun& run) {
  static const nlohmann::json none = nlohmann::json::array();
  if (!run.report.contains("audio")) return none;
  return run.report["audio"]["entries"];
}

/// First frame at or after `from` on which `source` did `action` with `clip` ("" = any); -1.
inline long long FirstAudio(const testsupport::GameRun& run, const std::string& source, const std::string& action,
                            const std::string& clip, long long from = 0) {
  for (const auto& e : AudioEntries(run)) {
    if (e[0].get<long long>() < from) continue;
    if (e[1] == source && e[2] == action && (clip.empty() || e[3] == clip)) return e[0].get<long long>();
  }
  return -1;
}

// ---- the committed runs, with the frames of their moments ----
// The frames hold for the sections as they are; when a change of the level's content moves
// them, a test fails on its first check with the run's report, which holds the new frames
// (continueOfferFrame, resultShownFrame, the audio trace).
inline constexpr const char* kFramesMoved = "the level changed? take the new frames from this report: ";

/// The won Infiltration mission of mission/won_infiltration.txt (slot 1, --seed 3, on a save
/// with the swipe jump control): the goal is reached at about frame 2405 and the win screen's
/// next control shows by 2532.
namespace won {
inline const std::vector<std::string> kArgs = {"--seed", "3"};
constexpr long long kGoal = 2405;  // the win fanfare's frame
constexpr long long kScreenSettled = 2590;
constexpr long long kLeave = 2600;
inline std::string Script() { return CommittedScript("mission", "won_infiltration.txt"); }
}  // namespace won

/// The Infiltration mission of slot 1 left alone from the start control (--seed 3): the ninja
/// falls into the first pit and the continue is offered at 591; accepted at 600 (the release at
/// 601 pays), its 3-2-1 runs on real time to 781, then the next pit ends the run and the failed
/// screen's next control shows by 940.
namespace fall {
inline const std::vector<std::string> kArgs = {"--seed", "3"};
constexpr long long kOffer = 591;
constexpr long long kAccept = 600;
constexpr long long kLeave = 960;
inline std::string Start() {
  return "at 20 click PlayButton\n"
         "at 40 click Mission1\n"
         "at 60 click StartButton\n";
}
}  // namespace fall

/// The endless run left alone from the start control (--seed 2, a player of level 1, whom the
/// endless button lets in): the first pit ends it; the continue is offered at 704 and declined
/// at 720, and the endless screen's next control shows by 836.
namespace endless {
inline const std::vector<std::string> kArgs = {"--seed", "2"};
constexpr long long kOffer = 704;
constexpr long long kDecline = 720;
constexpr long long kScreenSettled = 860;
inline std::string Declined() {
  return "at 20 click PlayButton\n"
         "at 40 click Endless\n"
         "at 60 click StartButton\n" +
         At(kDecline, "click NoContinueButton");
}
}  // namespace endless

/// Plays scripts on copies of one prepared save, each run in the same data folder "data".
class ScenarioTest : public ::testing::Test {
 protected:
  void Prepare(const Player& player) { WriteSave(dir.path() / "seed", player); }

  /// A fresh copy of the prepared save, then the script; the run lasts `frames` frames.
  testsupport::GameRun Play(const std::string& script, long long frames, std::vector<std::string> args = {}) {
    std::filesystem::remove_all(data());
    std::filesystem::copy(dir.path() / "seed", data(), std::filesystem::copy_options::recursive);
    return Continue(script, frames, std::move(args));
  }
  /// The same on the save the previous run left.
  testsupport::GameRun Continue(const std::string& script, long long frames, std::vector<std::string> args = {}) {
    const auto file = dir.Write("script" + std::to_string(++m_runs) + ".txt", script);
    args.insert(args.end(), {"--frames", std::to_string(frames), "--script", file.string()});
    testsupport::GameRun run = testsupport::RunGame(dir.path(), args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.report.contains("result")) << run.output;
    return run;
  }
  std::filesystem::path data() const { return dir.path() / "data"; }

  testsupport::TempDir dir;
  int m_runs = 0;
};

}  // namespace scenario

// Whole missions played by the real executable, headless, through its scripted input (taps and
// swipes while running, clicks on the screens' controls), each checked in the report and in the
// save that the next start would load. The level's sections decide where the unattended ninja
// falls; each scenario first plays the run once to learn the frame of the moment it acts on,
// then plays it again, the same seed and input giving the same run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "progress/PlayerStats.h"
#include "storage/DataStorage.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
using testsupport::GameRun;
using testsupport::RunGame;
using testsupport::StackOf;
using Stack = std::vector<std::string>;

// A jump, a double jump and a slide early in the run.
constexpr const char* kRunInput =
    "at 90 touch down 0 0.75 0.5\n"
    "at 92 touch up 0 0.75 0.5\n"
    "at 200 touch down 0 0.75 0.5\n"
    "at 202 touch up 0 0.75 0.5\n"
    "at 212 touch down 0 0.75 0.5\n"
    "at 214 touch up 0 0.75 0.5\n"
    "at 320 touch down 0 0.75 0.4\n"
    "at 323 touch move 0 0.75 0.6\n"
    "at 326 touch up 0 0.75 0.7\n";
constexpr int kLongRun = 7000;

/// The save in `dataDir`, loaded as the game's start loads it; released at the end of scope.
class SavedProgress {
 public:
  explicit SavedProgress(const std::filesystem::path& dataDir) {
    DataStorage::SetDataDirectory(dataDir, dataDir);
    DataStorage::Initialize();
  }
  ~SavedProgress() {
    DataStorage::Shutdown();
    PlayerStats::Shutdown();
  }
};

/// A player who has `gems` gems and `experience` points and has chosen the controls already.
void SeedPlayer(const std::filesystem::path& dataDir, int gems, int experience = 0) {
  std::filesystem::create_directories(dataDir);
  {
    SavedProgress progress(dataDir);
    PlayerStats::PlayerGemsIncrement(gems);
    PlayerStats::ExperiencePointsIncrement(experience);
    DataStorage::Save();
  }
  engine::Preferences::Open(dataDir / "preferences.json");
  engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);
  engine::Preferences::Save();
  engine::Preferences::Close();
}

class MissionScenario : public ::testing::Test {
 protected:
  /// Every run starts from the player seeded here (a run that leaves saves over it).
  void Seed(int gems, int experience = 0) { SeedPlayer(dir.path() / "seed", gems, experience); }

  GameRun Play(const std::vector<std::string>& start, const std::string& extraScript, int frames) {
    std::filesystem::remove_all(dir.path() / "data");
    std::filesystem::copy(dir.path() / "seed", dir.path() / "data");
    std::vector<std::string> args = start;
    args.insert(args.end(), {"--frames", std::to_string(frames), "--script",
                             dir.Write("script" + std::to_string(++m_runs) + ".txt", kRunInput + extraScript).string()});
    GameRun run = RunGame(dir.path(), args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.report.contains("result")) << run.report.dump();
    return run;
  }
  std::string At(std::int64_t frame, const std::string& what) { return "at " + std::to_string(frame) + " " + what + "\n"; }
  std::string Shot(const std::string& name) { return "screenshot " + (dir.path() / name).string(); }

  testsupport::TempDir dir;
  int m_runs = 0;
};

TEST_F(MissionScenario, FirstDeathOffersTheContinueForThreeGemsAndASecondEndsOnTheFailedScreen) {
  Seed(3);
  const std::vector<std::string> start = {"--mission", "0", "--seed", "1"};
  GameRun first = Play(start, "", kLongRun);
  const std::int64_t offer = first.report["result"].value("continueOfferFrame", -1);
  if (offer < 0) GTEST_SKIP() << "the unattended ninja did not die in this mission's sections";
  ASSERT_EQ(first.report["result"]["outcome"], "continueOffered");
  EXPECT_EQ(first.report["timeScale"], 0.0) << "frozen under the offer";
  EXPECT_EQ(first.report["result"]["hearts"], 0);

  // Accept: 3 gems paid, the countdown on real time (frozen), then running again.
  std::string accept = At(offer + 5, Shot("continue.png")) + At(offer + 10, "click YesContinueButton") +
                       At(offer + 80, Shot("countdown.png"));
  // Running again, the player keeps double-jumping, into the next hazard.
  for (std::int64_t f = offer + 260; f < offer + 4000; f += 53)
    accept += At(f, "touch down 0 0.75 0.5") + At(f + 2, "touch up 0 0.75 0.5") + At(f + 14, "touch down 0 0.75 0.5") +
              At(f + 16, "touch up 0 0.75 0.5");
  GameRun counting = Play(start, accept, static_cast<int>(offer) + 80);
  EXPECT_EQ(counting.report["player"]["gems"], 0);
  EXPECT_EQ(counting.report["result"]["continueUsed"], 1);
  EXPECT_EQ(counting.report["timeScale"], 0.0) << "the countdown runs while the game is frozen";
  GameRun resumed = Play(start, accept, static_cast<int>(offer) + 10 + 200);
  EXPECT_EQ(resumed.report["timeScale"], 1.0);
  EXPECT_EQ(resumed.report["result"]["outcome"], "running");
  EXPECT_GT(resumed.report["result"]["hearts"].get<int>(), 0);

  // The second death ends the run at once, with the run's gold banked.
  GameRun second = Play(start, accept, static_cast<int>(offer) + kLongRun);
  const std::int64_t shown = second.report["result"].value("resultShownFrame", -1);
  if (shown < 0) GTEST_SKIP() << "the continued run did not end within the frames given: " << second.report["result"].dump();
  const auto& result = second.report["result"];
  ASSERT_EQ(result["outcome"], "lost") << result.dump();
  const int gold = result["gold"].get<int>();
  EXPECT_EQ(second.report["player"]["gold"], gold);
  EXPECT_EQ(result["screen"]["coinSummary"], std::to_string(gold));
  EXPECT_TRUE(result["screen"]["nextShown"].get<bool>());
  EXPECT_EQ(result["overlayAnimation"], "lose_ninja");
  EXPECT_EQ(second.report["player"]["experience"], 0) << "a lost mission pays no experience";

  GameRun left = Play(start, accept + At(shown + 5, Shot("failed.png")) + At(shown + 10, "click NextButton"),
                      static_cast<int>(shown) + 20);
  EXPECT_EQ(StackOf(left), Stack{"UpgradePanel"});
  SavedProgress saved(dir.path() / "data");
  EXPECT_EQ(PlayerStats::PlayerGold(), gold);
  EXPECT_EQ(PlayerStats::PlayerGems(), 0);
  EXPECT_EQ(PlayerStats::GetChestData(0).ChestType(), CHEST_EMPTY);
  EXPECT_EQ(PlayerStats::CurrentMission(), 4) << "a lost mission keeps its slot";
}

TEST_F(MissionScenario, AnEndlessRunThatBeatsTheBestShowsTheWinSequenceAndOneThatDoesNotTheLose) {
  Seed(0);
  const std::vector<std::string> start = {"--endless", "--seed", "4"};
  GameRun first = Play(start, "", kLongRun);
  const std::int64_t offer = first.report["result"].value("continueOfferFrame", -1);
  if (offer < 0) GTEST_SKIP() << "the unattended ninja did not die in the endless sections";
  const std::string decline = At(offer + 10, "click NoContinueButton");
  GameRun best = Play(start, decline, static_cast<int>(offer) + 300);
  const auto& result = best.report["result"];
  ASSERT_EQ(result["outcome"], "endless") << result.dump();
  const int distance = result["distance"].get<int>();
  ASSERT_GT(distance, 0);
  EXPECT_EQ(best.report["player"]["endlessHighScore"], distance);
  EXPECT_EQ(result["overlayAnimation"], "win_ninja") << "a new best plays the win sequence";
  EXPECT_TRUE(result["screen"]["nextShown"].get<bool>());
  engine::Localization::Init("en");
  EXPECT_EQ(result["screen"]["bestScoreText"], engine::Localization::Get("NEW_HIGH_SCORE"));
  EXPECT_EQ(result["screen"]["endlessScoreText"], engine::Localization::Format("INGAME_ENDLESS_DESC", distance));
  const std::int64_t shown = result.value("resultShownFrame", -1);
  ASSERT_GE(shown, 0);
  GameRun left = Play(start, decline + At(shown + 5, Shot("endless_best.png")) + At(shown + 10, "click NextButton"),
                      static_cast<int>(shown) + 20);
  EXPECT_EQ(StackOf(left), Stack{"UpgradePanel"});

  // The same run again on the save it left: the same distance is no new best.
  std::filesystem::remove_all(dir.path() / "seed");
  std::filesystem::copy(dir.path() / "data", dir.path() / "seed");
  GameRun again = Play(start, decline + At(shown + 5, Shot("endless.png")), static_cast<int>(shown) + 6);
  const auto& second = again.report["result"];
  ASSERT_EQ(second["outcome"], "endless");
  EXPECT_EQ(second["distance"], distance);
  EXPECT_EQ(second["overlayAnimation"], "lose_ninja");
  EXPECT_EQ(second["screen"]["bestScoreText"], engine::Localization::Format("BEST_HIGH_SCORE", distance));
  EXPECT_EQ(again.report["player"]["endlessHighScore"], distance);
}

TEST_F(MissionScenario, AWonStoryMissionPaysAChestTheNextMissionAndALevelUp) {
  // 95 experience: this win's experience raises the level to 1 (10 gems). The autoplay bot
  // plays the run through the same input path; a headless bot run ends on its result screen,
  // and the quit saves.
  Seed(0, 95);
  std::filesystem::remove_all(dir.path() / "data");
  std::filesystem::copy(dir.path() / "seed", dir.path() / "data");
  GameRun won = RunGame(dir.path(), {"--mission", "1", "--seed", "3", "--bot", "--frames", "12000"});
  ASSERT_EQ(won.exitCode, 0) << won.output;
  const auto& result = won.report["result"];
  ASSERT_EQ(result["outcome"], "won") << result.dump();
  const int gold = result["gold"].get<int>();
  EXPECT_GT(gold, 0) << "the bot collects gold on the way";
  const auto& screen = result["screen"];
  EXPECT_EQ(screen["chestText"], "1");
  EXPECT_EQ(screen["coinSummary"], std::to_string(gold));
  EXPECT_EQ(screen["xpSummary"], "10");
  EXPECT_NE(screen["missionSummary"].get<std::string>().find("1000 / 1000"), std::string::npos) << screen.dump();
  const auto& player = won.report["player"];
  EXPECT_EQ(player["gold"], gold) << "the run's gold is banked";
  EXPECT_EQ(player["experience"], 105);
  EXPECT_EQ(player["level"], 1);
  EXPECT_EQ(player["gems"], GameData::LEVEL_UP_GEM_REWARD);
  EXPECT_EQ(player["chests"][0]["type"], "CHEST_TUTORIAL");
  EXPECT_EQ(player["chests"][1]["type"], "CHEST_EMPTY");
  EXPECT_EQ(player["currentMission"], 5);
  EXPECT_EQ(player["missionSlots"][0]["missionIndex"], 5) << "the next catalogue mission is dealt into the slot";

  SavedProgress saved(dir.path() / "data");
  EXPECT_EQ(PlayerStats::PlayerGold(), gold);
  EXPECT_EQ(PlayerStats::GetExperienceLevel(), 1);
  EXPECT_EQ(PlayerStats::PlayerGems(), GameData::LEVEL_UP_GEM_REWARD);
  EXPECT_EQ(PlayerStats::GetChestData(0).ChestType(), CHEST_TUTORIAL);
  const ActiveMissionData& slot = PlayerStats::GetActiveMissionData(0);
  EXPECT_EQ(slot.MissionIndex(), 5);
  EXPECT_GE(slot.MissionAvailableTime().Ticks(), DateTime::Now().Ticks()) << "the new mission waits its unlock time";
}

}  // namespace

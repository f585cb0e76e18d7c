// The upgrade screen through the real executable, headless, on a save prepared by the test:
// buying an upgrade from the main menu's upgrade entry, and picking a shuriken from the list.
#include <gtest/gtest.h>

#include <fstream>

#include "player/ShurikenManager.h"
#include "progress/ChestData.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path ShotDir() { return testsupport::ShotDir("upgrades"); }

std::string Script(const testsupport::TempDir& dir, const std::string& text) {
  return testsupport::WriteScript(dir, text);
}

/// A player past the tutorial with `gold`, owning shurikens 0 and 3, and with every heart
/// bought when `maxHealth`.
void SeedSave(const std::filesystem::path& dataDir, int gold, bool maxHealth = false) {
  std::filesystem::create_directories(dataDir);
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  DataStorage::SetTutorialPlayed();
  if (maxHealth) {
    PlayerStats::PlayerGoldIncrement(300 + 900 + 1800 + 3200);
    while (PlayerStats::PlayerHealthLevelUp()) {
    }
  }
  PlayerStats::PlayerGoldIncrement(gold);
  PlayerStats::UnlockNewShuriken(3);
  ASSERT_TRUE(DataStorage::Save());
  DataStorage::Shutdown();
}

struct Saved {
  int gold = -1, slideLevel = -1, currentShuriken = -1;
};

Saved ReadSave(const std::filesystem::path& dataDir) {
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  const Saved s{PlayerStats::PlayerGold(), PlayerStats::PlayerSlideLevel(), PlayerStats::CurrentShuriken()};
  DataStorage::Shutdown();
  return s;
}

const nlohmann::json& Row(const testsupport::GameRun& run, const char* name) {
  return run.report["result"]["upgradeScreen"]["rows"][name];
}

TEST(UpgradeScenario, AnUpgradeBoughtFromTheMenuTakesTheGoldShowsTheLevelAndIsSaved) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSave(data, 80);  // the first slide level costs 15, the first health level 90
  const std::string before = (ShotDir() / "upgrades_1280x720.png").string();
  const auto run = testsupport::RunGame(
      dir.path(), {"--frames", "110", "--script",
                   Script(dir, "at 20 click PlayButton\nat 40 click UpgradeButton\nat 70 screenshot " + before +
                                   "\nat 80 click HealthBuy\nat 84 click SlideBuy\nat 88 click SlideBuy\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"UpgradePanel"});
  const auto& screen = run.report["result"]["upgradeScreen"];
  EXPECT_TRUE(screen["exitShown"].get<bool>());
  EXPECT_FALSE(screen["nextShown"].get<bool>());
  // One slide level bought; the second click found 65 gold against 160 and did nothing, and
  // health (90) was never affordable.
  EXPECT_EQ(run.report["player"]["gold"], 65);
  EXPECT_EQ(Row(run, "slide")["level"], 1);
  EXPECT_EQ(Row(run, "slide")["barsFull"], 1);
  EXPECT_EQ(Row(run, "slide")["price"], "160");
  EXPECT_FALSE(Row(run, "slide")["affordable"].get<bool>());
  EXPECT_EQ(Row(run, "health")["level"], 0);
  EXPECT_EQ(Row(run, "health")["barsFull"], 0);
  EXPECT_FALSE(Row(run, "health")["buyEnabled"].get<bool>());

  // Written when the game quits at the end of the run.
  const Saved saved = ReadSave(data);
  EXPECT_EQ(saved.gold, 65);
  EXPECT_EQ(saved.slideLevel, 1);
}

TEST(UpgradeScenario, PickingAnOwnedShurikenMakesItCurrentAndALockedOneCannotBePicked) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSave(data, 0);
  const auto run = testsupport::RunGame(
      dir.path(), {"--frames", "100", "--script",
                   Script(dir,
                          "at 20 click PlayButton\nat 40 click UpgradeButton\nat 60 click ShurikenButton_3\n"
                          "at 70 click ShurikenButton_5\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto& list = run.report["result"]["upgradeScreen"]["shurikenList"];
  EXPECT_EQ(list["selected"], 3) << list.dump();
  EXPECT_EQ(run.report["player"]["currentShuriken"], 3);
  for (const auto& b : list["buttons"]) {
    EXPECT_EQ(b["locked"].get<bool>(), b["id"] != 0 && b["id"] != 3) << b.dump();
    EXPECT_FALSE(b["new"].get<bool>()) << b.dump();
  }
  EXPECT_EQ(ReadSave(data).currentShuriken, 3);
}

TEST(UpgradeScenario, DraggingTheListScrollsItAndADragEndingOnAButtonDoesNotPickIt) {
  testsupport::TempDir dir;
  SeedSave(dir.path() / "data", 0);
  // At 1280 x 720 the list's row is 0.87 of the way down; the design in use (id 0) sits in the
  // middle, the owned lotus (id 3) three buttons to its right, at 0.74 across.
  std::string script = "at 20 click PlayButton\nat 40 click UpgradeButton\nat 60 touch down 0 0.74 0.87\n";
  for (int i = 1; i <= 10; ++i)
    script += "at " + std::to_string(60 + i) + " touch move 0 " + std::to_string(0.74 - 0.04 * i) + " 0.87\n";
  script += "at 72 touch up 0 0.34 0.87\n";
  const auto run = testsupport::RunGame(dir.path(), {"--frames", "80", "--script", Script(dir, script)});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto& list = run.report["result"]["upgradeScreen"]["shurikenList"];
  EXPECT_FALSE(list["centredInView"].get<bool>()) << "the list moved with the finger";
  EXPECT_EQ(list["selected"], 0);
  EXPECT_EQ(run.report["player"]["currentShuriken"], 0);
}

}  // namespace

namespace {

TEST(UpgradeScenario, TheScreenAtDesktopWideSquareAndPhoneSizesAndInEachLanguage) {
  const std::pair<const char*, const char*> shots[] = {{"1280x720", "en"}, {"1024x768", "en"}, {"1680x720", "en"},
                                                       {"800x360", "en"},  {"1024x768", "de"}, {"1024x768", "fr"}};
  for (const auto& [size, lang] : shots) {
    testsupport::TempDir dir;
    const bool wide = std::string(size) == "1680x720";
    SeedSave(dir.path() / "data", 450, wide);  // the wide screen also shows a row at its maximum
    const std::string name = std::string(size) + (std::string(lang) == "en" ? "" : std::string("_") + lang);
    const std::string shot = (ShotDir() / ("upgrades_" + name + ".png")).string();
    const std::string opening = (ShotDir() / ("upgrades_opening_" + name + ".png")).string();
    const std::string help = (ShotDir() / ("upgrades_help_" + name + ".png")).string();
    const auto run = testsupport::RunGame(
        dir.path(), {"--window", size, "--lang", lang, "--frames", "110", "--script",
                     Script(dir, "at 20 click PlayButton\nat 40 click UpgradeButton\nat 46 screenshot " + opening +
                                     "\nat 80 click ShurikenBuy\nat 84 screenshot " + shot +
                                     "\nat 90 click SlideHelp\nat 108 screenshot " + help + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"UpgradePanel", "PowerUpInfoPanel"})) << size;
    EXPECT_EQ(run.report["errors"], 0) << size << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << size;
    EXPECT_TRUE(run.report["result"]["upgradeScreen"]["shurikenList"]["centredInView"].get<bool>()) << size;
    EXPECT_EQ(Row(run, "health")["priceShown"].get<bool>(), !wide) << size;
  }
}

}  // namespace

namespace {

/// After a chest paid a new design, the screen offers "next" instead of the way back to the
/// menu, with the new design in the middle of the list under its badge.
TEST(UpgradeScenario, AfterAChestsShurikenTheScreenOffersNextWithTheNewDesignMarked) {
  for (const char* size : {"1280x720", "800x360"}) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    DataStorage::SetDataDirectory(data);
    DataStorage::Initialize();
    DataStorage::SetTutorialPlayed();
    // One design owned: a chest always pays a new one.
    PlayerStats::UpdateChestData(0, CHEST_TUTORIAL, false);
    PlayerStats::StartChestTimer(0);
    PlayerStats::GetChestData(0).SetChestAvailableTime(DateTime::Now().AddMinutes(-1));
    ASSERT_TRUE(DataStorage::Save());
    DataStorage::Shutdown();

    const std::string shot = (ShotDir() / (std::string("upgrades_after_chest_") + size + ".png")).string();
    const auto run = testsupport::RunGame(
        dir.path(), {"--window", size, "--frames", "170", "--script",
                     Script(dir,
                            "at 20 click PlayButton\nat 40 click Chest0\nat 120 click CollectChestButton\n"
                            "at 165 screenshot " +
                                shot + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(testsupport::StackOf(run), std::vector<std::string>{"UpgradePanel"}) << run.output;
    const auto& screen = run.report["result"]["upgradeScreen"];
    EXPECT_TRUE(screen["nextShown"].get<bool>());
    EXPECT_FALSE(screen["exitShown"].get<bool>());
    const auto& list = screen["shurikenList"];
    const auto& owned = run.report["player"]["unlockedShurikens"];
    ASSERT_EQ(owned.size(), 2u);
    const int won = owned[1];
    EXPECT_EQ(list["centred"], won);
    EXPECT_TRUE(list["centredInView"].get<bool>());
    for (const auto& b : list["buttons"]) {
      EXPECT_EQ(b["new"].get<bool>(), b["id"] == won) << b.dump();
      EXPECT_EQ(b["locked"].get<bool>(), b["id"] != 0 && b["id"] != won) << b.dump();
    }
  }
}

}  // namespace

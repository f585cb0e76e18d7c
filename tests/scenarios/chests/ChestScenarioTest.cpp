// The chest row, the gem question and the chest reveal through the real executable, headless,
// on saves prepared by the test: a timer started and saved, a second chest offered for gems
// (declined, then accepted), a ready chest opened free, and a new shuriken leading to the list.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>

#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path ShotDir() { return testsupport::ShotDir("chests"); }

std::string Shot(const std::string& name) { return (ShotDir() / (name + ".png")).string(); }

std::string Script(const testsupport::TempDir& dir, const std::string& text) {
  return testsupport::WriteScript(dir, text);
}

/// Opens the save in `dataDir`, lets `change` edit the progress, and writes it back.
void EditSave(const std::filesystem::path& dataDir, const std::function<void()>& change) {
  // A fresh temporary directory has no data folder yet, so it is made before the storage is
  // pointed at it.
  std::filesystem::create_directories(dataDir);
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  change();
  ASSERT_TRUE(DataStorage::Save());
  // Storage is static, so it is closed here to let the next EditSave or ReadSave initialize it
  // again, possibly for another directory.
  DataStorage::Shutdown();
}

// Plain copies of the progress a test compares. They stay valid after the storage is shut down,
// which a reference to a ChestData could not promise.
struct Saved {
  int gold = 0, gems = 0, shurikens = 0;
  ChestAwardType type[4] = {};
  bool timerOn[4] = {};
  double minutesLeft[4] = {};
};

// Takes its snapshot without calling Save. Call it while no game is running on the directory:
// before a run for a baseline, after it for what the game wrote.
Saved ReadSave(const std::filesystem::path& dataDir) {
  Saved s;
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  s.gold = PlayerStats::PlayerGold();
  s.gems = PlayerStats::PlayerGems();
  s.shurikens = PlayerStats::GetUnlockedShurikenCount();
  for (int i = 0; i < 4; ++i) {
    const ChestData& c = PlayerStats::GetChestData(i);
    s.type[i] = c.ChestType();
    s.timerOn[i] = c.TimerOn();
    // The value is signed: a timer that ended two minutes ago gives about -2.0, and one with eight
    // minutes to go gives about 8.0.
    s.minutesLeft[i] = c.ChestAvailableTime().SecondsSince(DateTime::Now()) / 60.0;
  }
  DataStorage::Shutdown();
  return s;
}

/// A player past the tutorial with `gems` gems and two shuriken designs, so a chest may pay
/// anything the draw gives.
void SeedPlayer(int gems) {
  // With the tutorial marked as played, the play button leads to the main menu, where the chest
  // row is.
  DataStorage::SetTutorialPlayed();
  PlayerStats::PlayerGoldIncrement(1000);
  PlayerStats::PlayerGemsIncrement(gems);
  PlayerStats::UnlockNewShuriken(1);
}

// The result refers into the run's own report, so the run must outlive it. The report is const
// here, which means the lookups cannot add missing keys; both must be present.
const nlohmann::json& Screens(const testsupport::GameRun& run) { return run.report["result"]["chestScreens"]; }

/// Gold and gems the revealed reward paid.
std::pair<int, int> Pays(const std::string& reward) {
  // The pair is gold first, gems second, the order in which callers unpack it.
  if (reward == "GEMS_1") return {0, 1};
  if (reward == "GEMS_10") return {0, 10};
  if (reward == "COINS_50") return {50, 0};
  if (reward == "COINS_500") return {500, 0};
  if (reward == "COINS_10") return {10, 0};
  // A shuriken reward ends up here, since it changes neither balance. Callers check the design
  // count or the next screen instead.
  return {0, 0};
}

// Two chests are seeded with their timers off and only the first is tapped. The row reported by
// the game and the save read after its exit must then agree on which one is running.
TEST(ChestScenario, TappingAWonChestStartsItsTimerAndTheSaveKeepsIt) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  EditSave(data, [] {
    SeedPlayer(1);
    PlayerStats::UpdateChestData(0, CHEST_LEVEL_1, false);
    PlayerStats::UpdateChestData(2, CHEST_LEVEL_2, false);
  });
  const auto run = testsupport::RunGame(
      dir.path(), {"--frames", "80", "--script",
                   Script(dir, "at 20 click PlayButton\nat 40 screenshot " + Shot("row_waiting") +
                                   "\nat 50 click Chest0\nat 75 screenshot " + Shot("row_counting") + "\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
  const nlohmann::json& row = Screens(run)["chestRow"];
  ASSERT_EQ(row.size(), 4u) << run.report.dump();
  // Ten minutes less a fraction: "9 min 59 s", and the price of 10 minutes, which one gem does
  // not cover.
  EXPECT_EQ(row[0]["state"], "countingDown");
  // The pattern leaves ten seconds of slack for the time between the tap and the report, so a slow
  // machine does not fail the test.
  EXPECT_TRUE(std::regex_match(row[0]["status"].get<std::string>(), std::regex("9 min 5[0-9] s"))) << row[0];
  EXPECT_EQ(row[0]["priceShown"], true);
  // Ten minutes cost 2 gems here, and the unstarted 30-minute chest in the next scenarios costs 6,
  // so both figures fit one gem per five minutes. A nearly full timer still shows the full price.
  EXPECT_EQ(row[0]["price"], "2");
  // The other chest waits, locked while a timer runs; the empty slots say so.
  EXPECT_EQ(row[2]["state"], "waiting");
  EXPECT_EQ(row[2]["status"], "Locked");
  EXPECT_EQ(row[2]["priceShown"], false);
  EXPECT_EQ(row[1]["state"], "empty");
  EXPECT_EQ(row[1]["status"], "Empty");

  const Saved saved = ReadSave(data);
  EXPECT_TRUE(saved.timerOn[0]);
  // Reading the save takes a moment after the run, so the remaining time is checked as a range:
  // above nine minutes and at most the full ten.
  EXPECT_GT(saved.minutesLeft[0], 9.0);
  EXPECT_LE(saved.minutesLeft[0], 10.0);
  EXPECT_FALSE(saved.timerOn[2]);
  // Starting a timer is free, so the single seeded gem must still be there.
  EXPECT_EQ(saved.gems, 1);
}

/// Chest 0 counts down (8 minutes left) and chest 1 holds a 30-minute chest not yet started.
void SeedSecondChest(const std::filesystem::path& data, int gems) {
  EditSave(data, [gems] {
    SeedPlayer(gems);
    PlayerStats::UpdateChestData(0, CHEST_LEVEL_1, false);
    PlayerStats::StartChestTimer(0);
    // The end time is set after the timer is started, so the saved chest has eight minutes left.
    // That is ample for the chest to be still counting down throughout the runs that follow.
    PlayerStats::GetChestData(0).SetChestAvailableTime(DateTime::Now().AddMinutes(8));
    PlayerStats::UpdateChestData(1, CHEST_LEVEL_2, false);
  });
}

// Two runs share one save. The first stops with the question open so its contents can be read, and
// the second declines it.
TEST(ChestScenario, ASecondChestIsOfferedForGemsAndDecliningChangesNothing) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSecondChest(data, 20);
  const auto asked = testsupport::RunGame(
      dir.path(),
      {"--frames", "70", "--script",
       Script(dir, "at 20 click PlayButton\nat 40 click Chest1\nat 65 screenshot " + Shot("gem_question") + "\n")});
  ASSERT_EQ(asked.exitCode, 0) << asked.output;
  // Panels are listed from the bottom of the stack to the top, so the question lies over the menu.
  EXPECT_EQ(testsupport::StackOf(asked), (std::vector<std::string>{"MainPanel", "AskGemsToOpenChestPanel"}));
  const nlohmann::json& q = Screens(asked)["gemQuestion"];
  EXPECT_EQ(q["chestIndex"], 1);
  // Chest 1 has not been started, so its whole 30 minutes are priced, at 6 gems.
  EXPECT_EQ(q["amount"], "6");
  EXPECT_EQ(q["message"], "Open this chest now for 6 gems?");

  // Leaving the first run with the question unanswered must not have spent anything, because this
  // run starts from the save it left behind and the checks below still expect all 20 gems.
  const auto declined = testsupport::RunGame(
      dir.path(), {"--frames", "80", "--script",
                   Script(dir, "at 20 click PlayButton\nat 40 click Chest1\nat 60 click KeepWaitingButton\n")});
  ASSERT_EQ(declined.exitCode, 0) << declined.output;
  EXPECT_EQ(testsupport::StackOf(declined), std::vector<std::string>{"MainPanel"});
  const Saved after = ReadSave(data);
  EXPECT_EQ(after.gems, 20);
  EXPECT_EQ(after.type[1], CHEST_LEVEL_2);
  EXPECT_FALSE(after.timerOn[1]) << "declining must not start a second timer";
  // The eight-minute timer of chest 0 has to survive the refusal as well.
  EXPECT_TRUE(after.timerOn[0]);
}

TEST(ChestScenario, AcceptingTheGemPriceOpensTheChestRevealsAndBanksTheReward) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSecondChest(data, 20);
  // The baseline is read back from the save instead of assumed, so the checks do not depend on
  // what a new player starts with.
  const Saved before = ReadSave(data);
  // The chest shakes for one real second; at frame 70 it is still closed, at 110 the reward shows.
  const auto run = testsupport::RunGame(
      dir.path(), {"--frames", "130", "--seed", "7", "--script",
                   Script(dir,
                          "at 20 click PlayButton\nat 40 click Chest1\nat 50 click OpenForGemsButton\n"
                          "at 70 screenshot " +
                              Shot("reveal_opening") + "\nat 125 screenshot " + Shot("reveal_reward") + "\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"OpenChestPanel"});
  const nlohmann::json& reveal = Screens(run)["chestReveal"];
  // A fatal check, because the reward read next has meaning only once the chest has opened.
  ASSERT_EQ(reveal["revealed"], true) << run.report.dump();
  const std::string reward = reveal["reward"];
  const Saved after = ReadSave(data);
  EXPECT_EQ(after.type[1], CHEST_EMPTY);
  EXPECT_TRUE(after.timerOn[0]) << "the running chest is untouched";
  // The test does not fix which reward the seed draws; it works out the expected balances from the
  // name reported. With 20 gems before, COINS_50 leaves 14 gems and 50 more gold, while GEMS_10
  // leaves 20 - 6 + 10 = 24 gems.
  const auto [gold, gems] = Pays(reward);
  EXPECT_EQ(after.gold, before.gold + gold) << reward;
  EXPECT_EQ(after.gems, before.gems - 6 + gems) << reward;
  if (reward == "SHURIKEN_1") {
    EXPECT_EQ(reveal["picture"], "shuriken");
    EXPECT_EQ(after.shurikens, before.shurikens + 1);
  } else {
    EXPECT_EQ(reveal["picture"], gems > 0 ? "gems" : "gold");
    // One of the two amounts is zero for a gold or gem reward, so their sum is the number on the
    // card: GEMS_10 gives 0 + 10 and shows "10".
    EXPECT_EQ(reveal["number"], std::to_string(gold + gems));
  }
}

// Five gems are one short of the price of 6. Accepting the offer must then replace the question
// with the store and leave both the chest and the gems alone.
TEST(ChestScenario, TooFewGemsForTheOfferOpenTheStoresGemPageAndSpendNothing) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSecondChest(data, 5);
  const auto run = testsupport::RunGame(
      dir.path(), {"--frames", "80", "--script",
                   Script(dir, "at 20 click PlayButton\nat 40 click Chest1\nat 50 click OpenForGemsButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The question is no longer on the stack: the store lies directly over the menu.
  EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"MainPanel", "StorePanel"}));
  const Saved after = ReadSave(data);
  EXPECT_EQ(after.gems, 5);
  EXPECT_EQ(after.type[1], CHEST_LEVEL_2);
}

TEST(ChestScenario, AReadyChestOpensFreeWithoutTheQuestion) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  EditSave(data, [] {
    SeedPlayer(3);
    PlayerStats::UpdateChestData(3, CHEST_TUTORIAL, false);
    PlayerStats::StartChestTimer(3);
    // A ready chest is one whose timer was started and whose end time has passed. The timer flag
    // stays on, so moving the end two minutes back is enough.
    PlayerStats::GetChestData(3).SetChestAvailableTime(DateTime::Now().AddMinutes(-2));
  });
  const Saved before = ReadSave(data);
  const auto run =
      testsupport::RunGame(dir.path(), {"--frames", "160", "--seed", "3", "--script",
                                        Script(dir, "at 20 click PlayButton\nat 35 screenshot " + Shot("row_ready") +
                                                        "\nat 40 click Chest3\nat 120 click CollectChestButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Saved after = ReadSave(data);
  EXPECT_EQ(after.type[3], CHEST_EMPTY);
  // The reveal is still in the report although its panel was closed by the collect click at frame
  // 120.
  const std::string reward = Screens(run)["chestReveal"]["reward"];
  const auto [gold, gems] = Pays(reward);
  // Unlike the gem offer, no price is subtracted here: with GEMS_1 the balance rises by exactly
  // one.
  EXPECT_EQ(after.gems, before.gems + gems) << "no gems are spent on a ready chest";
  EXPECT_EQ(after.gold, before.gold + gold);
  // Collected: back to the menu, or to the upgrade screen for a shuriken.
  const std::vector<std::string> stack = testsupport::StackOf(run);
  // back() on an empty vector is undefined, so an empty stack has to end the test here.
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.back(), reward == "SHURIKEN_1" ? "UpgradePanel" : "MainPanel") << reward;
}

}  // namespace

namespace {

/// Every chest state in the row: ready, counting down, waiting, empty.
void SeedEveryState(int gems, bool secondShuriken) {
  // Slot 3 is left untouched and so supplies the empty state. Slot 0 ended a minute ago, slot 1
  // has 75 minutes left and slot 2 has no timer.
  DataStorage::SetTutorialPlayed();
  PlayerStats::PlayerGemsIncrement(gems);
  // Without the second design the player owns one, and the next chest opened is then certain to
  // give a shuriken.
  if (secondShuriken) PlayerStats::UnlockNewShuriken(1);
  PlayerStats::UpdateChestData(0, CHEST_TUTORIAL, false);
  PlayerStats::StartChestTimer(0);
  PlayerStats::GetChestData(0).SetChestAvailableTime(DateTime::Now().AddMinutes(-1));
  PlayerStats::UpdateChestData(1, CHEST_LEVEL_2, false);
  PlayerStats::StartChestTimer(1);
  PlayerStats::GetChestData(1).SetChestAvailableTime(DateTime::Now().AddMinutes(75));
  PlayerStats::UpdateChestData(2, CHEST_LEVEL_1, false);
}

TEST(ChestScenario, ChestScreensAtDesktopTabletWideAndPhoneSizes) {
  for (const char* size : {"1280x720", "1024x768", "1680x720", "800x360"}) {
    testsupport::TempDir dir;
    EditSave(dir.path() / "data", [] { SeedEveryState(3, false); });
    // The window size becomes part of each picture's name, so the four passes do not overwrite one
    // another.
    const std::string s = size;
    // The row, the question for the waiting chest, and after declining, the ready chest's
    // reveal of a new shuriken (a player with one design always draws one).
    const auto run = testsupport::RunGame(
        dir.path(),
        {"--window", size, "--frames", "200", "--script",
         Script(dir, "at 20 click PlayButton\nat 40 screenshot " + Shot("row_" + s) +
                         "\nat 45 click Chest2\nat 75 screenshot " + Shot("question_" + s) +
                         "\nat 80 click KeepWaitingButton\nat 90 click Chest0\nat 110 screenshot " +
                         Shot("opening_" + s) + "\nat 190 screenshot " + Shot("reveal_shuriken_" + s) + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Checked apart from the exit code, since a run can finish normally and still have counted
    // errors.
    EXPECT_EQ(run.report["errors"], 0) << run.output;
    const nlohmann::json& reveal = Screens(run)["chestReveal"];
    EXPECT_EQ(reveal["reward"], "SHURIKEN_1") << size;
    EXPECT_EQ(reveal["picture"], "shuriken") << size;
    EXPECT_FALSE(reveal["shurikenName"].get<std::string>().empty()) << size;

    // Every slot full: the no-chest question; then the store's two pages.
    EditSave(dir.path() / "data", [] {
      // The first run emptied slot 0 and left slot 1 counting down. Writing all four slots again
      // gives a full row with no timers, whatever that run left.
      for (int i = 0; i < 4; ++i) PlayerStats::UpdateChestData(i, CHEST_LEVEL_1, false);
    });
    // Starting a mission with no free slot brings up the question. Button1 has to dismiss it
    // before the store button beneath can be clicked.
    const auto menus = testsupport::RunGame(
        dir.path(),
        {"--window", size, "--frames", "170", "--script",
         Script(dir, "at 20 click PlayButton\nat 40 click Mission0\nat 70 screenshot " + Shot("no_chest_" + s) +
                         "\nat 80 click Button1\nat 90 click StoreButton\nat 120 screenshot " +
                         Shot("store_coins_" + s) + "\nat 130 click GemTab\nat 160 screenshot " +
                         Shot("store_gems_" + s) + "\n")});
    ASSERT_EQ(menus.exitCode, 0) << menus.output;
    EXPECT_EQ(menus.report["errors"], 0) << menus.output;
    EXPECT_EQ(testsupport::StackOf(menus), (std::vector<std::string>{"MainPanel", "StorePanel"})) << size;
  }
}

}  // namespace

namespace {

// Follows one won design across two screens: the id reported by the chest reveal is the key for
// finding the same design in the upgrade list after it is collected.
TEST(ChestScenario, ANewShurikenFromAChestIsRevealedThenCentredAndMarkedNewInTheList) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  // One design owned: the chest's draw is always a new shuriken.
  EditSave(data, [] {
    DataStorage::SetTutorialPlayed();
    PlayerStats::UpdateChestData(1, CHEST_LEVEL_1, false);
    PlayerStats::StartChestTimer(1);
    // An end time in the past makes the chest ready, so one click opens it without a price.
    PlayerStats::GetChestData(1).SetChestAvailableTime(DateTime::Now().AddMinutes(-5));
  });
  const auto run = testsupport::RunGame(
      dir.path(),
      {"--frames", "200", "--seed", "11", "--script",
       Script(dir, "at 20 click PlayButton\nat 40 click Chest1\nat 110 screenshot " + Shot("new_shuriken_reveal") +
                       "\nat 120 click CollectChestButton\nat 190 screenshot " + Shot("new_shuriken_list") + "\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json& reveal = Screens(run)["chestReveal"];
  ASSERT_EQ(reveal["reward"], "SHURIKEN_1") << run.report.dump();
  const int id = reveal["shurikenID"];
  // Id 0 is the design already owned, so a newly won one must have a higher id.
  EXPECT_GE(id, 1);
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"UpgradePanel"});

  const nlohmann::json& list = run.report["result"]["upgradeScreen"]["shurikenList"];
  EXPECT_EQ(list["centred"], id) << list.dump();
  // The list scrolls to the design over time. The run goes on for 80 frames after the collect
  // click so that the movement has finished when the report is written.
  EXPECT_EQ(list["centreDone"], true);
  EXPECT_EQ(list["centredInView"], true);
  int marked = 0;
  for (const nlohmann::json& b : list["buttons"]) {
    // Marks are counted over the whole list, while the won design is checked by id. Together they
    // rule out a mark on a wrong button and an extra mark beside the right one.
    if (b["new"] == true) ++marked;
    if (b["id"] == id) {
      EXPECT_EQ(b["new"], true) << b.dump();
      EXPECT_EQ(b["locked"], false) << "the won design is unlocked";
    }
  }
  EXPECT_EQ(marked, 1) << "only the won design is marked new";
  // The design owned from the start plus the one from the chest.
  EXPECT_EQ(ReadSave(data).shurikens, 2);
}

}  // namespace

namespace {

TEST(ChestScenario, TheRowAndTheQuestionInGermanAndFrenchAtPhoneSize) {
  for (const char* lang : {"de", "fr"}) {
    testsupport::TempDir dir;
    EditSave(dir.path() / "data", [] {
      DataStorage::SetTutorialPlayed();
      PlayerStats::UpdateChestData(0, CHEST_LEVEL_2, false);
      PlayerStats::UpdateChestData(1, CHEST_TUTORIAL, false);
      // Chest 1 is ready, not running: its end time has passed. That is why the first tap on chest
      // 0 can still start a timer instead of asking for gems, as it would beside a chest with time
      // left.
      PlayerStats::StartChestTimer(1);
      PlayerStats::GetChestData(1).SetChestAvailableTime(DateTime::Now().AddMinutes(-1));
    });
    const std::string l = lang;
    // Chest0 is clicked twice, five frames apart, and the two clicks have different effects
    // because the first changes the chest's state.
    const auto run = testsupport::RunGame(
        dir.path(), {"--window", "800x360", "--lang", lang, "--frames", "110", "--script",
                     Script(dir, "at 20 click PlayButton\nat 40 screenshot " + Shot("row_" + l) +
                                     "\nat 45 click Chest0\nat 50 click Chest0\nat 100 screenshot " +
                                     Shot("question_" + l) + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["errors"], 0) << run.output;
    // The first tap started chest 0's timer; the second asks for gems.
    EXPECT_EQ(Screens(run)["chestRow"][0]["state"], "countingDown") << lang;
    // The panel names are internal and not translated, so the same stack is expected in both
    // languages.
    EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"MainPanel", "AskGemsToOpenChestPanel"})) << lang;
  }
}

}  // namespace

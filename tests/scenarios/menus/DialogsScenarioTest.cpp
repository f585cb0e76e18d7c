// The small dialogs through the real executable at four window sizes: the quit question on the
// title screen, the rating questions after the free gift, the power-up information and the
// rewarded-video card. Each is opened, pictured and closed as a player would.
#include <gtest/gtest.h>

#include "MenuSave.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"

namespace {

using menutest::Script;
using menutest::ShotDir;

// Each test loops over these sizes, which run from a wide desktop window through a 4:3 tablet to a
// low phone screen. The text goes unchanged to the window option and into the picture names.
const char* const kSizes[] = {"1280x720", "1024x768", "1680x720", "800x360"};

// Joins subject and size, so "quit" at 800x360 becomes quit_800x360.png and each size keeps its
// own picture.
std::string Shot(const std::string& what, const char* size) {
  return (ShotDir() / (what + "_" + size + ".png")).string();
}

// The back key opens the question at frame 20 and its No button closes it at frame 50. The 20
// frames left let the title come back to the top before the stack is read.
TEST(DialogsScenario, QuitQuestionOpensWithTheBackKeyOnTheTitleAndClosesWithNo) {
  for (const char* size : kSizes) {
    testsupport::TempDir dir;
    const auto run = testsupport::RunGame(
        dir.path(),
        {"--window", size, "--frames", "70", "--script",
         Script(dir, "at 20 back\nat 40 screenshot " + Shot("quit", size) + "\nat 50 click QuitNoButton\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"IntroPanel"}) << size;
  }
}

TEST(DialogsScenario, RatingQuestionsAfterTheGiftAndTheBackKeyLeavesTheMenuOnTop) {
  // "I love it" opens the rating question, "Not really" the feedback question; the back key
  // closes either and the main menu is on top again.
  const std::pair<const char*, const char*> choices[] = {{"Button0", "rate"}, {"Button1", "feedback"}};
  for (const char* size : kSizes) {
    for (const auto& [button, name] : choices) {
      testsupport::TempDir dir;
      const auto data = dir.path() / "data";
      menutest::SeedPlayer(data);
      DataStorage::SetDataDirectory(data);
      DataStorage::Initialize();
      // The seeded save is opened a second time to add the mission count. With it at 4, the play
      // button brings up the free gift panel that the script then answers.
      PlayerStats::SetMissionsThisVersion(4);
      ASSERT_TRUE(DataStorage::Save());
      // The storage is saved and closed before the game starts, because the game is a separate
      // process and sees only what is on disk.
      DataStorage::Shutdown();
      // The button is given by its full scene path because Button0 and Button1 are general names;
      // the path ties the click to the gift panel.
      const auto run = testsupport::RunGame(
          dir.path(), {"--window", size, "--frames", "90", "--script",
                       Script(dir, "at 20 click PlayButton\nat 40 screenshot " + Shot("free_gift", size) +
                                       "\nat 45 click Scene/Canvas/FreeGiftBeforeRatePanel/Frame/" + button +
                                       "\nat 65 screenshot " + Shot(name, size) + "\nat 75 back\n")});
      ASSERT_EQ(run.exitCode, 0) << run.output;
      // The menu must be the only panel left, so both the gift panel and the question opened from
      // it have to be gone.
      EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"}) << size << " " << name;
    }
  }
}

TEST(DialogsScenario, PowerUpInformationOverTheUpgradeScreen) {
  for (const char* size : kSizes) {
    testsupport::TempDir dir;
    menutest::SeedPlayer(dir.path() / "data");
    const auto run = testsupport::RunGame(
        dir.path(), {"--window", size, "--frames", "90", "--script",
                     Script(dir,
                            "at 20 click PlayButton\nat 40 click UpgradeButton\nat 55 click ShurikenHelp\n"
                            "at 75 screenshot " +
                                Shot("powerup_info", size) + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The run ends with the information still open, so it is expected on top of the upgrade
    // screen.
    EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"UpgradePanel", "PowerUpInfoPanel"})) << size;
  }
}

}  // namespace

namespace {

TEST(DialogsScenario, RewardedVideoCardAtFourSizes) {
  for (const char* size : kSizes) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    menutest::SeedPlayer(data);
    DataStorage::SetDataDirectory(data);
    DataStorage::Initialize();
    const ActiveMissionData& slot = PlayerStats::GetActiveMissionData(2);
    // The slot's own mission index is passed back in, so the mission stays the same and only its
    // time moves, to an hour ahead. That keeps the slot waiting for the whole run, with its video
    // button there to click.
    PlayerStats::UpdateActiveMissionData(2, slot.MissionIndex(), DateTime::Now().AddSeconds(3600));
    ASSERT_TRUE(DataStorage::Save());
    DataStorage::Shutdown();
    const auto run =
        testsupport::RunGame(dir.path(), {"--window", size, "--frames", "130", "--script",
                                          Script(dir, "at 20 click PlayButton\nat 40 click Video\nat 120 screenshot " +
                                                          Shot("video_card", size) + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The picture is written by the game itself, so its presence shows that the script got as far
    // as frame 120.
    EXPECT_TRUE(std::filesystem::exists(Shot("video_card", size)));
  }
}

}  // namespace

namespace {

TEST(DialogsScenario, TitleScreenAfterItsWhiteoutAtFourSizes) {
  for (const char* size : kSizes) {
    testsupport::TempDir dir;
    // No input is sent. The picture waits until frame 290 so that the opening whiteout has faded,
    // and the run ends ten frames later.
    const auto run = testsupport::RunGame(dir.path(), {"--window", size, "--frames", "300", "--script",
                                                       Script(dir, "at 290 screenshot " + Shot("title", size) + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // With no input the title must stay up by itself and open nothing over it.
    EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"IntroPanel"}) << size;
    EXPECT_TRUE(std::filesystem::exists(Shot("title", size)));
  }
}

}  // namespace

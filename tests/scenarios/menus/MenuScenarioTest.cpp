// The menus through the real executable, headless, on a save prepared by the test: the main
// menu at two window sizes, and a locked slot unlocked by a watched video but not a skipped one.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path ShotDir() { return testsupport::ShotDir("menus"); }

std::string Script(const testsupport::TempDir& dir, const std::string& text) {
  return testsupport::WriteScript(dir, text);
}

/// A player past the tutorial whose slot 1 opens in two hours.
void SeedSave(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  DataStorage::SetTutorialPlayed();
  PlayerStats::PlayerGoldIncrement(1250);
  PlayerStats::PlayerGemsIncrement(12);
  const ActiveMissionData& slot = PlayerStats::GetActiveMissionData(1);
  PlayerStats::UpdateActiveMissionData(1, slot.MissionIndex(), DateTime::Now().AddSeconds(2 * 3600));
  ASSERT_TRUE(DataStorage::Save());
  DataStorage::Shutdown();
}

/// Whether slot 1 is still locked in the save the game left.
bool SlotLockedInSave(const std::filesystem::path& dataDir) {
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  const bool locked = PlayerStats::GetActiveMissionData(1).MissionAvailableTime() > DateTime::Now();
  DataStorage::Shutdown();
  return locked;
}

TEST(MenuScenario, MainMenuAtDesktopAndPhoneSizes) {
  for (const char* size : {"1280x720", "800x360", "960x720", "1680x720"}) {
    testsupport::TempDir dir;
    SeedSave(dir.path() / "data");
    const std::string shot = (ShotDir() / (std::string("main_") + size + ".png")).string();
    const auto run = testsupport::RunGame(dir.path(), {"--window", size, "--frames", "70", "--script",
                                                       Script(dir, "at 20 click PlayButton\n"), "--screenshot", shot});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"}) << size;
    EXPECT_TRUE(std::filesystem::exists(shot));
  }
}

TEST(MenuScenario, ASkippedVideoLeavesTheSlotLockedAndAWatchedOneOpensIt) {
  testsupport::TempDir dir;
  SeedSave(dir.path() / "data");
  const auto skipped = testsupport::RunGame(
      dir.path(), {"--frames", "420", "--script",
                   Script(dir, "at 20 click PlayButton\nat 40 click Video\nat 100 click SkipButton\n")});
  ASSERT_EQ(skipped.exitCode, 0) << skipped.output;
  EXPECT_TRUE(SlotLockedInSave(dir.path() / "data"));

  const std::string card = (ShotDir() / "video_card.png").string();
  const std::string after = (ShotDir() / "video_unlocked.png").string();
  const auto watched =
      testsupport::RunGame(dir.path(), {"--frames", "420", "--script",
                                        Script(dir, "at 20 click PlayButton\nat 40 click Video\nat 100 screenshot " +
                                                        card + "\nat 410 screenshot " + after + "\n")});
  ASSERT_EQ(watched.exitCode, 0) << watched.output;
  EXPECT_FALSE(SlotLockedInSave(dir.path() / "data")) << watched.output;
}

}  // namespace

namespace {

nlohmann::json Prefs(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "preferences.json");
  nlohmann::json j;
  if (in) in >> j;
  return j;
}

TEST(MenuScenario, SettingsSurviveARestart) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSave(data);
  const std::string shot = (ShotDir() / "settings_1280x720.png").string();
  const auto first = testsupport::RunGame(
      dir.path(), {"--frames", "120", "--script",
                   Script(dir,
                          "at 20 click PlayButton\nat 40 click SettingsButton\nat 60 click RightSwipe\n"
                          "at 62 click CameraShake\nat 64 click SoundButton\nat 66 click MusicButton\n"
                          "at 68 click SwipeToJump\nat 70 click Fullscreen\n"
                          "at 72 click Scene/Canvas/SettingsPanel/Frame/PauseBinding/Key1\n"
                          "at 76 key down O\nat 77 key up O\n"
                          "at 90 screenshot " +
                              shot + "\nat 100 click CloseButton\n")});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(testsupport::StackOf(first), std::vector<std::string>{"MainPanel"});
  const nlohmann::json stored = Prefs(data);
  EXPECT_EQ(stored.value("SWIPETYPE", -1), 1) << stored.dump();
  EXPECT_EQ(stored.value("CAMERASHAKE", -1), 0) << stored.dump();
  EXPECT_EQ(stored.value("sound_key", -1), 1) << stored.dump();  // muted
  EXPECT_EQ(stored.value("music_key", -1), 1) << stored.dump();
  EXPECT_EQ(stored.value("FULLSCREEN", -1), 1) << stored.dump();
  EXPECT_EQ(stored.value("BIND_KEY_PAUSE_1", ""), "O") << stored.dump();
  EXPECT_EQ(first.report.value("fullscreen", false), true);
  DataStorage::SetDataDirectory(data);
  DataStorage::Initialize();
  EXPECT_EQ(DataStorage::jumpControlSetting(), 1);  // swipe to jump, kept in the save
  DataStorage::Shutdown();

  // The next start applies them again: opening the settings keeps them, the window mode is
  // the stored one, and the rebound pause key is the back key that leaves the main menu.
  const std::string phone = (ShotDir() / "settings_800x360.png").string();
  const auto second = testsupport::RunGame(
      dir.path(), {"--window", "800x360", "--frames", "100", "--script",
                   Script(dir, "at 20 click PlayButton\nat 40 click SettingsButton\nat 60 screenshot " + phone +
                                   "\nat 70 click CloseButton\nat 80 key down O\nat 81 key up O\n")});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(testsupport::StackOf(second), std::vector<std::string>{"IntroPanel"});
  EXPECT_EQ(second.report.value("fullscreen", false), true);
  const nlohmann::json again = Prefs(data);
  EXPECT_EQ(again.dump(), stored.dump());
}

}  // namespace

namespace {

TEST(MenuScenario, TitleScreenDashWhiteoutAndLogo) {
  testsupport::TempDir dir;
  const auto shots = ShotDir();
  std::string script;
  for (const char* f : {"30", "140", "200", "300"})
    script += std::string("at ") + f + " screenshot " + (shots / (std::string("intro_") + f + ".png")).string() + "\n";
  const auto run = testsupport::RunGame(dir.path(), {"--frames", "310", "--script", Script(dir, script)});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"IntroPanel"});
  for (const char* f : {"30", "140", "200", "300"})
    EXPECT_TRUE(std::filesystem::exists(shots / (std::string("intro_") + f + ".png"))) << f;
}

/// The mean brightness of a picture's pixels, 0 to 255 (-1 when it cannot be read).
double MeanBrightness(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return -1.0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return -1.0;
  double sum = 0.0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      sum += (p[0] + p[1] + p[2]) / 3.0;
    }
  const double mean = sum / (static_cast<double>(s->w) * s->h);
  SDL_FreeSurface(s);
  return mean;
}

// A player who clicks play while the title's white flash runs and comes back with the back key
// finds the title screen as a player who waited sees it, not washed out with the logo four
// times its size. The flash starts at frame 180 and is over by frame 270.
TEST(MenuScenario, TitleScreenLeftDuringItsFlashIsWholeOnTheWayBack) {
  const auto shots = ShotDir();
  const std::string settled = (shots / "intro_settled.png").string();
  const std::string back = (shots / "intro_back_after_flash.png").string();
  {
    testsupport::TempDir dir;
    const auto run = testsupport::RunGame(dir.path(), {"--frames", "300", "--screenshot", settled});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  testsupport::TempDir dir;
  SeedSave(dir.path() / "data");
  const auto run = testsupport::RunGame(
      dir.path(),
      {"--frames", "330", "--script", Script(dir, "at 200 click PlayButton\nat 260 back\n"), "--screenshot", back});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"IntroPanel"});
  const double want = MeanBrightness(settled), got = MeanBrightness(back);
  ASSERT_GT(want, 0.0);
  EXPECT_NEAR(got, want, 4.0) << back << " against " << settled;
}

}  // namespace

namespace {

/// Gold and gems in the save the game left.
std::pair<int, int> Wallet(const std::filesystem::path& dataDir) {
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  const std::pair<int, int> w{PlayerStats::PlayerGold(), PlayerStats::PlayerGems()};
  DataStorage::Shutdown();
  return w;
}

TEST(MenuScenario, CoinPacksAreBoughtWithEnoughGemsAndSendToTheGemPageWithout) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSave(data);  // 1250 gold, 12 gems
  // 12 gems: the bag (20) is too dear; the store turns to its gem page and spends nothing.
  const std::string shotShort = (ShotDir() / "store_gems_page.png").string();
  auto run = testsupport::RunGame(dir.path(),
                                  {"--frames", "90", "--script",
                                   Script(dir,
                                          "at 20 click PlayButton\nat 40 click StoreButton\nat 60 click BuyButton\n"
                                          "at 80 screenshot " +
                                              shotShort + "\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Wallet(data), (std::pair<int, int>{1250, 12}));
  EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"MainPanel", "StorePanel"}));

  // With 32 gems the bag is bought: 2000 gold more and 12 gems left.
  DataStorage::SetDataDirectory(data);
  DataStorage::Initialize();
  PlayerStats::PlayerGemsIncrement(20);
  ASSERT_TRUE(DataStorage::Save());
  DataStorage::Shutdown();
  const std::string shot = (ShotDir() / "store_coins_page.png").string();
  run = testsupport::RunGame(dir.path(),
                             {"--frames", "90", "--script",
                              Script(dir, "at 20 click PlayButton\nat 40 click StoreButton\nat 50 screenshot " + shot +
                                              "\nat 60 click BuyButton\nat 80 click CloseButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Wallet(data), (std::pair<int, int>{3250, 12}));
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
}

}  // namespace

namespace {

TEST(MenuScenario, ReviewPromptAfterFourMissionsOnceWithItsGift) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  SeedSave(data);
  DataStorage::SetDataDirectory(data);
  DataStorage::Initialize();
  PlayerStats::SetMissionsThisVersion(4);
  ASSERT_TRUE(DataStorage::Save());
  DataStorage::Shutdown();

  const std::string shot = (ShotDir() / "free_gift.png").string();
  auto run = testsupport::RunGame(dir.path(), {"--frames", "60", "--script",
                                               Script(dir, "at 20 click PlayButton\nat 50 screenshot " + shot + "\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"MainPanel", "FreeGiftBeforeRatePanel"}));
  EXPECT_EQ(Wallet(data).second, 14);  // the gift of 2 gems

  // The next start asks nothing and gives nothing.
  run = testsupport::RunGame(dir.path(), {"--frames", "60", "--script", Script(dir, "at 20 click PlayButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
  EXPECT_EQ(Wallet(data).second, 14);
}

}  // namespace

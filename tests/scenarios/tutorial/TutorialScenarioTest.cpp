// The first launch through the real executable, headless, from an empty data folder: "play"
// starts the tutorial; its cards, the refused throws before the shooting card, the shooting
// section repeated until a lantern breaks, the end card's gems, the main menu, the save, and a
// second launch that goes straight to the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path ShotDir() {
  std::filesystem::path d = std::filesystem::path(TOBIKAGE_BINARY_DIR) / "screenshots" / "tutorial";
  std::filesystem::create_directories(d);
  return d;
}

std::string Shot(const char* name) { return (ShotDir() / name).string(); }

// Frames of the fixed 1/60 s headless clock at which the scripted player acts.
constexpr int kCardFrames[] = {470, 840, 1230};  // start on the slide, dive and shooting cards
constexpr int kShootingRepeatCard = 1640;        // the shooting card again (no lantern broken)
constexpr int kEndCard = 2070;                   // the end card's start control

/// Taps on the right half (the throwing side) every 12 frames in [from, to).
std::string Throws(int from, int to) {
  std::string s;
  for (int t = from; t < to; t += 12)
    s += "at " + std::to_string(t) + " touch down 1 0.7 0.45\nat " + std::to_string(t + 3) + " touch up 1 0.7 0.45\n";
  return s;
}

/// Intro "play", the first card, the jump card, and the one jump over the first section's gap.
std::string Opening() {
  return "at 20 click PlayButton\n"
         "at 30 screenshot " +
         Shot("card_0_hold.png") +
         "\n"
         "at 40 click StartButton\n"
         "at 50 screenshot " +
         Shot("card_1_jump.png") +
         "\n"
         "at 60 click StartButton\n"
         "at 272 touch down 0 0.25 0.6\n"
         "at 276 touch up 0 0.25 0.6\n";
}

/// Through the slide and dive sections to the shooting card, then into the shooting section.
std::string ToShootingSection() {
  return Opening() + "at 460 screenshot " + Shot("card_2_slide.png") + "\n" + "at " + std::to_string(kCardFrames[0]) +
         " click StartButton\n" + "at 830 screenshot " + Shot("card_3_dive.png") + "\n" + "at " +
         std::to_string(kCardFrames[1]) + " click StartButton\n" + "at 1210 screenshot " + Shot("card_4_shoot.png") +
         "\n" + "at " + std::to_string(kCardFrames[2]) + " click StartButton\n";
}

std::string WriteScript(const testsupport::TempDir& dir, const std::string& text) {
  const auto p = dir.path() / "script.txt";
  std::ofstream(p) << text;
  return p.string();
}

testsupport::GameRun Play(const testsupport::TempDir& dir, const std::string& script, int frames,
                          const std::string& screenshot = {}) {
  std::vector<std::string> args{"--frames", std::to_string(frames), "--script", WriteScript(dir, script)};
  if (!screenshot.empty()) {
    args.push_back("--screenshot");
    args.push_back(screenshot);
  }
  return testsupport::RunGame(dir.path(), args);
}

int PoolInUse(const testsupport::GameRun& run, const std::string& templ) {
  for (const auto& p : run.report.value("pool", nlohmann::json::array()))
    if (p.value("template", "") == templ) return p.value("inUse", -1);
  return -1;
}

int Gems(const testsupport::GameRun& run) { return run.report["player"].value("gems", -1); }

}  // namespace

TEST(TutorialScenario, FirstLaunchPlaysTheTutorialToTheMainMenuAndSavesIt) {
  testsupport::TempDir dir;
  const std::string script = ToShootingSection() + "at " + std::to_string(kShootingRepeatCard) +
                             " click StartButton\n" + Throws(kShootingRepeatCard + 60, kShootingRepeatCard + 380) +
                             "at 2060 screenshot " + Shot("card_end.png") + "\n" + "at " + std::to_string(kEndCard) +
                             " click StartButton\n";
  const auto run = Play(dir, script, kEndCard + 30, Shot("main_menu_after_tutorial.png"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.report.value("errors", -1), 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
  EXPECT_EQ(Gems(run), 10);

  // The save holds the played tutorial and the gems.
  DataStorage::SetDataDirectory(dir.path() / "data");
  DataStorage::Initialize();
  EXPECT_TRUE(DataStorage::tutorialPlayed());
  EXPECT_EQ(PlayerStats::PlayerGems(), 10);
  DataStorage::Shutdown();

  // A second launch: "play" goes to the main menu.
  const auto again = Play(dir, "at 20 click PlayButton\n", 60);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(testsupport::StackOf(again), std::vector<std::string>{"MainPanel"});
  EXPECT_FALSE(again.report["run"].value("tutorialMode", true));
}

TEST(TutorialScenario, CardsFreezeTheGameOnTheTempleAndPlayResumesFromThem) {
  testsupport::TempDir dir;
  // On the first card: frozen, in tutorial mode, the first section already placed.
  const auto first = Play(dir, "at 20 click PlayButton\n", 40);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(testsupport::StackOf(first), std::vector<std::string>{"TutorialGamePanel"});
  EXPECT_EQ(first.report.value("timeScale", -1.0), 0.0);
  EXPECT_TRUE(first.report["run"].value("tutorialMode", false));
  EXPECT_EQ(PoolInUse(first, "TutorialWin"), 1);
  EXPECT_EQ(PoolInUse(first, "TutoralItem"), 1);

  // Started from the jump card: running.
  const auto playing = Play(dir, Opening(), 200);
  ASSERT_EQ(playing.exitCode, 0) << playing.output;
  EXPECT_EQ(playing.report.value("timeScale", -1.0), 1.0);
  EXPECT_EQ(playing.report["ninja"].value("state", ""), "Running");

  // The first section's end: frozen under the slide card, the slide section placed instead.
  const auto slideCard = Play(dir, Opening(), 465);
  ASSERT_EQ(slideCard.exitCode, 0) << slideCard.output;
  EXPECT_EQ(slideCard.report.value("timeScale", -1.0), 0.0);
  EXPECT_EQ(PoolInUse(slideCard, "TutoralItem"), 0);
  EXPECT_EQ(PoolInUse(slideCard, "TutorialWin"), 1);
}

TEST(TutorialScenario, AFallIntoTheGapRestartsTheSectionWithoutACard) {
  testsupport::TempDir dir;
  // No jump: the ninja falls into the first gap and the section starts over at once.
  const std::string noJump = "at 20 click PlayButton\nat 40 click StartButton\nat 60 click StartButton\n";
  const auto run = Play(dir, noJump, 400);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.report.value("timeScale", -1.0), 1.0);
  EXPECT_LT(run.report["ninja"]["position"][0].get<double>(), 3.0);
  EXPECT_EQ(run.report["ninja"].value("hearts", 0), 1);
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"TutorialGamePanel"});
}

TEST(TutorialScenario, ThrowingIsRefusedUntilTheShootingCard) {
  testsupport::TempDir dir;
  const auto refused = Play(dir, Opening() + Throws(120, 250), 255);
  ASSERT_EQ(refused.exitCode, 0) << refused.output;
  EXPECT_EQ(PoolInUse(refused, "Shuriken"), 0);

  const auto allowed = Play(dir, ToShootingSection() + Throws(1300, 1400), 1405);
  ASSERT_EQ(allowed.exitCode, 0) << allowed.output;
  EXPECT_GT(PoolInUse(allowed, "Shuriken"), 0);
}

TEST(TutorialScenario, TheShootingSectionRepeatsUntilALanternBreaks) {
  testsupport::TempDir dir;
  // Through the shooting section without a throw: the shooting card again, its section reloaded.
  const auto again = Play(dir, ToShootingSection(), kShootingRepeatCard - 10, Shot("card_4_shoot_again.png"));
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(again.report.value("timeScale", -1.0), 0.0);
  EXPECT_EQ(PoolInUse(again, "MovingLantern"), 3);
  EXPECT_EQ(Gems(again), 0);
  EXPECT_EQ(testsupport::StackOf(again), std::vector<std::string>{"TutorialGamePanel"});

  // Lanterns broken on the second pass: the end card with its 10 gems.
  const std::string shoot = ToShootingSection() + "at " + std::to_string(kShootingRepeatCard) + " click StartButton\n" +
                            Throws(kShootingRepeatCard + 60, kShootingRepeatCard + 380);
  const auto end = Play(dir, shoot, kEndCard - 10);
  ASSERT_EQ(end.exitCode, 0) << end.output;
  EXPECT_EQ(end.report.value("timeScale", -1.0), 0.0);
  EXPECT_LT(PoolInUse(end, "MovingLantern"), 3);
  EXPECT_EQ(Gems(end), 10);
  EXPECT_EQ(testsupport::StackOf(end), std::vector<std::string>{"TutorialGamePanel"});
}

TEST(TutorialScenario, LeavingTheWindowDuringPlayNeitherPausesNorStopsTheTutorial) {
  testsupport::TempDir dir;
  // The hidden in-game HUD does not hear the app's pause: no pause screen over the tutorial,
  // which has none.
  const auto run = Play(dir, Opening() + "at 150 sdl focus lost\nat 170 sdl focus gained\n", 200);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"TutorialGamePanel"});
  EXPECT_EQ(run.report.value("timeScale", -1.0), 1.0);
  EXPECT_EQ(run.report["ninja"].value("state", ""), "Running");
}

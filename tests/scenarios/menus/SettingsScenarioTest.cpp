// The settings screen and the first-game controls through the real executable: both laid out
// at four window sizes, and the controls choice offered once per installation.
#include <gtest/gtest.h>

#include "MenuSave.h"
#include "support/RunGame.h"

namespace {

using menutest::Script;
using menutest::ShotDir;

// Drives the real executable through scripted clicks, keys and pad buttons, then judges each run
// by its exit code, the panel stack in its report and the preferences left in the data folder. A
// test that needs a fresh installation makes its own temporary folder and seeds a player there.
// Runs that share a folder carry the stored preferences from one to the next, so their order
// matters: later runs check what earlier ones saved. Script lines are timed by frame, and a run's
// frame count has to lie beyond its last scripted step.
const char* const kSizes[] = {"1280x720", "1024x768", "1680x720", "800x360"};

// Each size gets its own folder, so a binding stored at one size could not affect the next. The
// click at frame 60 starts the wait for a key, Up is pressed at 64 and released at 65, and the
// picture at 70 shows the screen after the refusal.
TEST(SettingsScenario, SettingsScreenWaitingForAKeyAtFourSizes) {
  for (const char* size : kSizes) {
    testsupport::TempDir dir;
    menutest::SeedPlayer(dir.path() / "data");
    const std::string shot = (ShotDir() / (std::string("settings_rebind_") + size + ".png")).string();
    const auto run =
        testsupport::RunGame(dir.path(), {"--window", size, "--frames", "80", "--script",
                                          Script(dir,
                                                 "at 20 click PlayButton\nat 40 click SettingsButton\n"
                                                 "at 60 click Scene/Canvas/SettingsPanel/Frame/SlideBinding/Key1\n"
                                                 "at 64 key down Up\nat 65 key up Up\nat 70 screenshot " +
                                                     shot + "\n")});
    // A failed ASSERT leaves the whole test, so the remaining sizes are not run, while a failed
    // EXPECT below lets the loop go on.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Up is jump's: refused, and the screen still waits over the menu.
    EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"MainPanel", "SettingsPanel"})) << size;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The key must be absent altogether: an accepted rebind would leave an entry, as the gamepad
    // test finds for its own bindings.
    EXPECT_FALSE(menutest::Prefs(dir.path() / "data").contains("BIND_KEY_SLIDE_1"));
  }
}

// Both runs share one data folder, so the second starts with the fullscreen choice that F11 stored
// in the first. A single click on the switch must then turn it off, which shows that both controls
// work on the same value.
TEST(SettingsScenario, F11AndTheSettingsSwitchAreOneFullscreenChoice) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  menutest::SeedPlayer(data);
  // F11 on the menu, then the settings' switch turns it back off.
  auto run = testsupport::RunGame(dir.path(), {"--frames", "60", "--script",
                                               Script(dir,
                                                      "at 20 click PlayButton\nat 25 key down F11\nat 26 key up F11\n"
                                                      "at 30 click SettingsButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The fallback is the opposite of the expected value, so a report without this entry fails
  // instead of passing by default.
  EXPECT_EQ(run.report.value("fullscreen", false), true);
  EXPECT_EQ(menutest::Prefs(data).value("FULLSCREEN", -1), 1);
  run = testsupport::RunGame(dir.path(), {"--frames", "60", "--script",
                                          Script(dir,
                                                 "at 20 click PlayButton\nat 30 click SettingsButton\n"
                                                 "at 50 click Fullscreen\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.report.value("fullscreen", true), false);
  // With -1 as fallback, a stored 0 is told apart from a preference that was never written.
  EXPECT_EQ(menutest::Prefs(data).value("FULLSCREEN", -1), 0);
}

// Three runs on one folder: the first rebinds two buttons, the other two start anew and try the
// old and the new pause button.
TEST(SettingsScenario, AGamepadButtonIsReboundFromThePadAndKeptForTheNextStart) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  menutest::SeedPlayer(data);
  // Jump's button becomes Y, then the pause button Back; the window's own event path.
  auto run = testsupport::RunGame(dir.path(), {"--frames", "100", "--script",
                                               Script(dir,
                                                      "at 20 click PlayButton\nat 30 click SettingsButton\n"
                                                      "at 50 click Scene/Canvas/SettingsPanel/Frame/JumpBinding/Pad1\n"
                                                      "at 55 sdl button down 0 y\nat 56 sdl button up 0 y\n"
                                                      "at 60 click Scene/Canvas/SettingsPanel/Frame/PauseBinding/Pad1\n"
                                                      "at 65 sdl button down 0 back\nat 66 sdl button up 0 back\n"
                                                      "at 80 click CloseButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Only the menu is left, so the Back press at frame 65 was taken as a binding and the click at
  // 80 closed the settings.
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
  nlohmann::json prefs = menutest::Prefs(data);
  EXPECT_EQ(prefs.value("BIND_PAD_JUMP_1", ""), "Y") << prefs.dump();
  EXPECT_EQ(prefs.value("BIND_PAD_PAUSE_1", ""), "Back") << prefs.dump();

  // The next start: Start no longer steps back, Back does.
  run = testsupport::RunGame(dir.path(), {"--frames", "80", "--script",
                                          Script(dir,
                                                 "at 20 click PlayButton\n"
                                                 "at 40 sdl button down 0 start\nat 41 sdl button up 0 start\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
  // Same timing as the run before with only the button changed, so the different panel at the end
  // comes from the binding.
  run = testsupport::RunGame(dir.path(), {"--frames", "80", "--script",
                                          Script(dir,
                                                 "at 20 click PlayButton\n"
                                                 "at 40 sdl button down 0 back\nat 41 sdl button up 0 back\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"IntroPanel"});
}

// The folder is seeded once, outside the loop, because the test is about what one installation
// remembers. The order is fixed: four unanswered offers, one answer, then a start without the
// offer.
TEST(SettingsScenario, FirstGameControlsAreOfferedOncePerInstallation) {
  testsupport::TempDir dir;
  const auto data = dir.path() / "data";
  menutest::SeedPlayer(data);
  // Leaving a run with the panel still open stores no answer, so the next size is offered the
  // choice again from the same data.
  for (const char* size : kSizes) {
    const std::string shot = (ShotDir() / (std::string("first_game_controls_") + size + ".png")).string();
    const auto run = testsupport::RunGame(
        dir.path(), {"--window", size, "--frames", "60", "--script",
                     Script(dir, "at 20 click PlayButton\nat 40 click Mission0\nat 55 screenshot " + shot + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"GamePanel", "FirstGameControlsPanel"})) << size;
  }
  EXPECT_FALSE(menutest::Prefs(data).contains("ISFIRSTGAME"));  // shown, not yet answered

  // Answered with its tick: the choice is stored and the run's card is left on top.
  auto run =
      testsupport::RunGame(dir.path(), {"--frames", "80", "--script",
                                        Script(dir,
                                               "at 20 click PlayButton\nat 40 click Mission0\n"
                                               "at 50 click Scene/Canvas/FirstGameControlsPanel/Frame/RightSwipe\n"
                                               "at 60 click Scene/Canvas/FirstGameControlsPanel/Frame/CloseButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"GamePanel"});
  const nlohmann::json prefs = menutest::Prefs(data);
  // A stored 1 goes with the question having been answered; before that the entry does not exist.
  EXPECT_EQ(prefs.value("ISFIRSTGAME", 0), 1) << prefs.dump();
  // The RightSwipe click at frame 50 is what ends up as 1 here, once CloseButton confirms it at
  // 60.
  EXPECT_EQ(prefs.value("SWIPETYPE", -1), 1) << prefs.dump();

  // Never again on this installation.
  run = testsupport::RunGame(
      dir.path(), {"--frames", "60", "--script", Script(dir, "at 20 click PlayButton\nat 40 click Mission0\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The mission is clicked at frame 40 and the run ends after 60 frames, just as in the loop
  // above, where the panel was already up by then, so its absence is not a matter of stopping too
  // early.
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"GamePanel"});
}

}  // namespace

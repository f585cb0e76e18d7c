// The executable as a player and a script meet it: the intro at start, the play control, the
// back key, the quit question, and the command line's errors.
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
using testsupport::RunGame;
using testsupport::StackOf;
using Stack = std::vector<std::string>;

// Writes the text into the test's own directory and returns the path to pass after --script.
// Scripts that share one directory need different names, as in the table of bad scripts, where all
// the files are written before the first run starts.
std::string Script(const testsupport::TempDir& dir, const std::string& text, const std::string& name = "script.txt") {
  return dir.Write(name, text).string();
}

TEST(StartupScenario, IntroShowsFrozenAndIsCaptured) {
  testsupport::TempDir dir;
  auto shot = dir.path() / "intro.png";
  auto run = RunGame(dir.path(), {"--frames", "120", "--screenshot", shot.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(StackOf(run), Stack{"IntroPanel"});
  // Frames are still counted while game time stands at zero, so the run reaches its limit of 120.
  EXPECT_EQ(run.report["timeScale"], 0.0);
  EXPECT_EQ(run.report["frameCount"], 120);
  EXPECT_EQ(run.report["errors"], 0) << run.output;
  std::ifstream png(shot, std::ios::binary);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1
  // below. The zeroed buffer makes a missing or empty file fail the comparison instead of reading
  // indeterminate bytes.
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(StartupScenario, ScriptedInputWalksTheScreens) {
  struct Case {
    const char* name;
    const char* script;
    Stack stack;
  };
  const Case cases[] = {
      // A first launch: the play control opens the tutorial.
      {"play", "at 10 click PlayButton\n", {"TutorialGamePanel"}},
      {"back opens the quit question", "at 10 back\n", {"IntroPanel", "AskToQuitPanel"}},
      {"back again closes it", "at 10 back\nat 20 back\n", {"IntroPanel"}},
      {"its no control closes it", "at 10 back\nat 20 click QuitNoButton\n", {"IntroPanel"}},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps one case's save from reaching the next; the play case
    // depends on a first launch.
    testsupport::TempDir dir;
    auto run = RunGame(dir.path(), {"--frames", "40", "--script", Script(dir, c.script)});
    ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
    EXPECT_EQ(StackOf(run), c.stack) << c.name;
  }
}

TEST(StartupScenario, QuitControlEndsTheGameEarly) {
  testsupport::TempDir dir;
  auto run =
      RunGame(dir.path(), {"--frames", "400", "--script", Script(dir, "at 10 back\nat 20 click QuitYesButton\n")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The click comes at frame 20, so a working quit ends the run within ten more frames, while an
  // ignored one would run on to 400.
  EXPECT_LT(run.report["frameCount"].get<int>(), 30);
}

TEST(StartupScenario, BadCommandLinesAndScriptsExitWithTwo) {
  testsupport::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // In b.txt the first line is valid and the second is not, so the expected b.txt:2 shows that the
  // message names the failing line and not just the file.
  const Case cases[] = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"--window", "huge"}, "--window"},
      {{"--frames", "-3"}, "--frames"},
      {{"--script", Script(dir, "at 3 click\n", "a.txt")}, "a.txt:1"},
      {{"--script", Script(dir, "at 1 back\nat x back\n", "b.txt")}, "b.txt:2"},
      {{"--script", Script(dir, "at 1 touch down 0 1.5 0.5\n", "c.txt")}, "fractions"},
      {{"--script", Script(dir, "at 1 key down NotAKey\n", "d.txt")}, "NotAKey"},
  };
  for (const Case& c : cases) {
    auto run = RunGame(dir.path(), c.args);
    // A failed expectation doesn't end the loop, so one run of the test reports every bad row.
    EXPECT_EQ(run.exitCode, 2) << c.mentions << "\n" << run.output;
    EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
  }
}

TEST(StartupScenario, VersionAndHelp) {
  testsupport::TempDir dir;
  auto version = RunGame(dir.path(), {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("1.0.8"), std::string::npos);
  auto help = RunGame(dir.path(), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
}

}  // namespace

// Recording in the real executable: a run in a window, fed through SDL's event queue as a
// player's mouse, fingers, keys and gamepad would feed it (with real frame times, a lost focus
// and a fullscreen switch), replays headless to the same report; a script's input is recorded
// once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
using testsupport::Quote;
using testsupport::RunGame;

// The executable with the given environment and options, its report in DIR/own-report.json.
testsupport::GameRun RunOwn(const std::filesystem::path& dir, const std::string& env,
                            const std::vector<std::string>& args) {
  testsupport::GameRun run;
  const auto reportFile = dir / "own-report.json";
  const auto outFile = dir / "own-output.txt";
  std::filesystem::remove(reportFile);
  std::string cmd = env + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quote(TOBIKAGE_EXE) + " --report " +
                    Quote(reportFile.string());
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " > " + Quote(outFile.string()) + " 2>&1";
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream out;
  out << std::ifstream(outFile).rdbuf();
  run.output = out.str();
  std::ifstream in(reportFile);
  try {
    if (in) in >> run.report;
  } catch (...) {
    run.report = nlohmann::json();
  }
  return run;
}

// In a window of its own (SDL's offscreen video driver, the software renderer). A window loads
// the system's EGL and GL libraries, whose allocations kept until exit come from a library
// unloaded before the leak check runs: in a sanitizer build this one child skips the leak
// check (the headless replay keeps it).
testsupport::GameRun RunWindowed(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--window", "480x270", "--data-dir", (dir / "window-data").string()};
  all.insert(all.end(), args.begin(), args.end());
  return RunOwn(dir, "SDL_RENDER_DRIVER=software ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"", all);
}

std::string Read(const std::string& file) {
  std::stringstream s;
  s << std::ifstream(file).rdbuf();
  return s.str();
}

int Lines(const std::string& text, const std::string& word) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(" " + word + " ") != std::string::npos || line.ends_with(" " + word)) ++n;
  return n;
}

TEST(ReplayScenario, WindowedRunFedThroughSdlEventsReplaysHeadlessToTheSameReport) {
  testsupport::TempDir dir;
  const auto script = dir.Write("live.txt",
                                "at 60 sdl mouse down 0.3 0.5\n"
                                "at 64 sdl mouse move 0.3 0.2\n"
                                "at 66 sdl mouse up 0.3 0.2\n"
                                "at 90 sdl key down Space\n"
                                "at 93 sdl key up Space\n"
                                "at 120 sdl button down 0 a\n"
                                "at 123 sdl button up 0 a\n"
                                "at 150 sdl axis 0 lefty 32000\n"
                                "at 154 sdl axis 0 lefty 0\n"
                                "at 180 sdl finger down 0 0.7 0.5\n"
                                "at 182 sdl finger up 0 0.7 0.5\n"
                                // Held through a lost focus: cancelled, and the run pauses.
                                // The pause key resumes: a click would need the pause screen
                                // on view, and a slow window may be past the run by then.
                                "at 200 sdl mouse down 0.3 0.5\n"
                                "at 210 sdl focus lost\n"
                                "at 220 sdl focus gained\n"
                                "at 240 sdl key down P\n"
                                "at 242 sdl key up P\n"
                                "at 260 sdl mouse down 0.6 0.5\n"
                                "at 262 sdl mouse up 0.6 0.5\n"
                                "at 280 sdl key down F11\n"
                                "at 281 sdl key up F11\n");
  const std::string replay = (dir.path() / "live.replay").string();
  // No seed given: a windowed run takes one from the clock, and the recording keeps it.
  auto live =
      RunWindowed(dir.path(), {"--mission", "0", "--frames", "320", "--script", script.string(), "--record", replay});
  ASSERT_EQ(live.exitCode, 0) << live.output;
  const std::string recorded = Read(replay);
  for (const char* kind : {"touch", "key", "button", "axis", "dt", "pause", "screen"})
    EXPECT_GT(Lines(recorded, kind), 0) << kind << " not recorded:\n" << recorded;
  // How far the run got depends on the window's pace; that the replay gets exactly as far
  // does not. That the mission run started does not either: the start section and the four
  // drawn after it were placed, so the reports below compare a run, not two menus.
  ASSERT_EQ(live.report["run"]["missionType"], "Espionage") << live.report.dump(2);
  ASSERT_GE(live.report["run"]["sectionsPlaced"].get<int>(), 5) << live.report.dump(2);

  testsupport::TempDir again;
  auto played = RunGame(again.path(), {"--replay", replay});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  for (const char* key : {"frameCount", "timeScale", "fullscreen", "panelStack", "activePanels", "run", "ninja", "pool",
                          "audio", "errors"})
    EXPECT_EQ(live.report[key], played.report[key]) << key;
  // The result as the game holds it; its text layout is what the window last drew.
  auto result = live.report["result"];
  auto playedResult = played.report["result"];
  result.erase("textLayout");
  playedResult.erase("textLayout");
  EXPECT_EQ(result, playedResult);
  EXPECT_EQ(live.report["player"]["gold"], played.report["player"]["gold"]);
}

TEST(ReplayScenario, ARunFromAPlayedSaveReplaysInAFreshFolderToTheSameProgress) {
  testsupport::TempDir dir;
  auto first = RunGame(dir.path(), {"--bot", "--mission", "0"});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string replay = (dir.path() / "second.replay").string();
  auto second = RunGame(dir.path(), {"--bot", "--mission", "1", "--seed", "3", "--record", replay});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  // The second run started from the first one's gold and experience.
  ASSERT_GT(first.report["player"]["gold"].get<int>(), 0);

  testsupport::TempDir fresh;
  auto played = RunGame(fresh.path(), {"--replay", replay});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  for (const char* key : {"gold", "gems", "experience", "level", "chests"})
    EXPECT_EQ(second.report["player"][key], played.report["player"][key]) << key;
  EXPECT_EQ(second.report["result"], played.report["result"]);
  EXPECT_EQ(second.report["ninja"], played.report["ninja"]);
}

TEST(ReplayScenario, AReplayWithoutADataFolderLeavesThePlayersOwnAlone) {
  testsupport::TempDir dir;
  const std::string replay = (dir.path() / "run.replay").string();
  auto recorded = RunGame(dir.path(), {"--bot", "--mission", "0", "--record", replay});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const auto home = dir.path() / "home";
  std::filesystem::create_directories(home);
  auto played = RunOwn(
      dir.path(),
      "env -u TOBIKAGE_DATA_DIR HOME=" + Quote(home.string()) + " XDG_DATA_HOME=" + Quote((home / "share").string()),
      {"--headless", "--replay", replay});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_EQ(played.report["player"]["gold"], recorded.report["player"]["gold"]);
  // Nothing of the replay's run reached the player's folder.
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "written under " << home;
}

TEST(ReplayScenario, ScriptedInputIsRecordedOnceAndHeadlessFramesNeedNoTimes) {
  testsupport::TempDir dir;
  const auto script = dir.Write("s.txt",
                                "at 10 touch down 0 0.5 0.5\n"
                                "at 12 touch up 0 0.5 0.5\n"
                                "at 15 key down W\n"
                                "at 16 key up W\n"
                                "at 20 back\n"
                                "at 30 click QuitNoButton\n");
  const std::string replay = (dir.path() / "s.replay").string();
  auto run = RunGame(dir.path(), {"--frames", "40", "--script", script.string(), "--record", replay});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string recorded = Read(replay);
  // The click is a press and, a frame later, its release.
  EXPECT_EQ(Lines(recorded, "touch"), 4) << recorded;
  EXPECT_EQ(Lines(recorded, "key"), 2) << recorded;
  EXPECT_EQ(Lines(recorded, "back"), 1) << recorded;
  EXPECT_EQ(Lines(recorded, "dt"), 0) << recorded;
}

}  // namespace

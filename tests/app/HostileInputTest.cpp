// Hostile recordings, scripts and options given to the real executable: each is refused with
// its file and line (or its option) and exit code 2, nothing blocks or runs away, and nothing
// in the data folder is touched. A replay never writes over the save of the folder it is
// pointed at unless told to in so many words.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using testsupport::Quote;

struct ExeRun {
  int exitCode = -1;
  std::string output;
};

// The executable headless with `env` before it, given at most a minute: a FIFO that blocks
// or a run that never ends shows as exit 124 rather than a hung suite.
ExeRun RunExe(const fs::path& dir, const std::string& env, const std::vector<std::string>& args) {
  const auto outFile = dir / "out.txt";
  std::string cmd = "env " + env + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 " +
                    Quote(TOBIKAGE_EXE) + " --headless";
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " > " + Quote(outFile.string()) + " 2>&1 < /dev/null";
  const int status = std::system(cmd.c_str());
  ExeRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream s;
  s << std::ifstream(outFile).rdbuf();
  run.output = s.str();
  return run;
}

std::map<std::string, std::string> FilesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::stringstream s;
    s << std::ifstream(e.path(), std::ios::binary).rdbuf();
    files[e.path().filename().string()] = s.str();
  }
  return files;
}

// What a case puts at its path.
using Make = void (*)(const fs::path& path, const std::string& good);
void Directory(const fs::path& p, const std::string&) { fs::create_directory(p); }
void Fifo(const fs::path& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }
void DevZero(const fs::path& p, const std::string&) { fs::create_symlink("/dev/zero", p); }
void Huge(const fs::path& p, const std::string& good) {
  std::ofstream(p, std::ios::binary) << good;
  fs::resize_file(p, 80u << 20);  // sparse: past every bound, without writing 80 MB
}
void Text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct FileCase {
  const char* what;
  Make make;
  std::string text;  // for Text, the file; for Huge, its start
  int exitCode;
  std::string expect;  // part of the output; "FILE" stands for the file's path
  bool runs = false;   // the run starts before the fault shows (it may save)
};

std::string Expand(std::string s, const std::string& file) {
  for (size_t at = s.find("FILE"); at != std::string::npos; at = s.find("FILE", at + file.size()))
    s.replace(at, 4, file);
  return s;
}

// Runs each case with `option FILE` and an empty data folder, which must stay empty.
void CheckFileCases(const std::string& option, const std::vector<FileCase>& cases,
                    const std::vector<std::string>& extra) {
  for (const FileCase& c : cases) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "input.txt";
    c.make(file, c.text);
    const fs::path data = dir.path() / "data";
    std::vector<std::string> args = {"--data-dir", data.string(), option, file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ExeRun run = RunExe(dir.path(), "", args);
    EXPECT_EQ(run.exitCode, c.exitCode) << option << ": " << c.what << "\n" << run.output;
    EXPECT_NE(run.output.find(Expand(c.expect, file.string())), std::string::npos)
        << option << ": " << c.what << " expected '" << Expand(c.expect, file.string()) << "' in\n"
        << run.output;
    if (c.exitCode == 2 && !c.runs) {
      EXPECT_TRUE(FilesOf(data).empty()) << option << ": " << c.what << " wrote into the data folder";
    }
  }
}

const std::string kWhole =
    "tobikage-replay 3\nseed 5\nendless\njumpControl 0\nframes 30\nat 3 back\nat 9 key 44 1\nend 2\n";

TEST(HostileInput, RecordingsThatAreNotWholeOrInRangeAreRefusedWithFileAndLine) {
  CheckFileCases(
      "--replay",
      {
          {"directory", Directory, "", 2, "FILE"},
          {"FIFO (must not block)", Fifo, "", 2, "FILE: cannot read the replay: is a pipe"},
          {"/dev/zero (must not be read)", DevZero, "", 2, "FILE: cannot read the replay: is a device"},
          {"huge", Huge, kWhole, 2, "FILE: cannot read the replay: is larger than"},
          {"empty", Text, "", 2, "FILE:1: empty replay"},
          {"cut at a line end", Text, kWhole.substr(0, kWhole.find("at 9")), 2,
           "FILE:6: the file ends before its end mark"},
          {"end mark with the wrong count", Text, kWhole.substr(0, kWhole.rfind("end ")) + "end 3\n", 2, "FILE:8: end"},
          {"trailing junk", Text, kWhole + "at 12 back\n", 2, "FILE:9: nothing may follow the end mark"},
          {"seed -1", Text, "tobikage-replay 3\nseed -1\nend 0\n", 2, "FILE:2: seed"},
          {"seed past 32 bits", Text, "tobikage-replay 3\nseed 4294967296\nend 0\n", 2, "FILE:2: seed"},
          {"frames past the bound", Text, "tobikage-replay 3\nframes 99999999999\nend 0\n", 2, "FILE:2: frames"},
          {"a touch at NaN", Text, "tobikage-replay 3\nat 1 touch 0 0 nan 1\nend 1\n", 2, "FILE:2: touch"},
          {"whole", Text, kWhole, 0, ""},
          {"version 2 without an end mark still plays", Text, "tobikage-replay 2\nseed 5\nendless\nframes 30\n", 0, ""},
      },
      {});
}

TEST(HostileInput, ScriptsThatCannotBeReadOrPlayedAreRefusedWithFileAndLine) {
  CheckFileCases(
      "--script",
      {
          {"directory", Directory, "", 2, "FILE"},
          {"FIFO (must not block)", Fifo, "", 2, "FILE: cannot be read: is a pipe"},
          {"/dev/zero (must not be read)", DevZero, "", 2, "FILE: cannot be read: is a device"},
          {"huge", Huge, "at 1 back\n", 2, "FILE: cannot be read: is larger than"},
          {"NaN coordinates", Text, "at 1 touch down 0 nan 0.5\n", 2, "FILE:1: X and Y must be fractions"},
          {"NaN through sdl", Text, "at 1 sdl mouse down 0.5 NaN\n", 2, "FILE:1: X and Y must be fractions"},
          {"frame past any number", Text, "at 99999999999999999999 back\n", 2, "FILE:1: FRAME"},
          {"trailing junk on a line", Text, "at 2 back\nat 3 back now\n", 2, "FILE:2: expected 'at FRAME back'"},
          {"a click on nothing", Text, "at 5 click NoSuchButton\n", 2,
           "FILE:1: click: no visible UI object named 'NoSuchButton'", true},
          {"empty: nothing to do", Text, "", 0, ""},
      },
      {"--frames", "20"});
}

TEST(HostileInput, OptionsOutOfRangeOrEmptyAreRefusedPlainly) {
  struct Case {
    std::vector<std::string> args;
    std::string expect;
  };
  const Case cases[] = {
      {{"--frames", "99999999999999999999"}, "expected a whole number from 0 to 5184000"},
      {{"--frames", "-1"}, "expected a whole number from 0 to 5184000"},
      {{"--frames", "1e3"}, "expected a whole number"},
      {{"--seed", "-1"}, "expected a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "expected a whole number from 0 to 4294967295"},
      {{"--mission", "99999999999"}, "expected a whole number from 0 to 2147483647"},
      {{"--bench", "--minutes", "nan"}, "expected a number above 0"},
      {{"--bench", "--minutes", "1e400"}, "expected a number above 0"},
      {{"--bench", "--minutes", "0"}, "expected a number above 0"},
      {{"--preview-section", ""}, "needs a section name"},
      {{"--data-dir", ""}, "needs a folder"},
      {{"--replay-in-data-dir"}, "--replay"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    // No data folder given: a run that went on would write under this HOME.
    ExeRun run = RunExe(
        dir.path(),
        "-u TOBIKAGE_DATA_DIR HOME=" + Quote(home.string()) + " XDG_DATA_HOME=" + Quote((home / "share").string()),
        c.args);
    const std::string what = c.args[0] + " " + c.args.back();
    EXPECT_EQ(run.exitCode, 2) << what << "\n" << run.output;
    EXPECT_NE(run.output.find(c.expect), std::string::npos) << what << "\n" << run.output;
    // The bound is named in plain digits, never as a double's 309.
    EXPECT_EQ(run.output.find("17976931348623157"), std::string::npos) << what << "\n" << run.output;
    EXPECT_TRUE(fs::is_empty(home)) << what << " wrote under " << home;
  }
}

TEST(HostileInput, AReplayLeavesThePlayedSaveOfTheFolderItIsPointedAtByteForByte) {
  testsupport::TempDir dir;
  const fs::path played = dir.path() / "played";
  const fs::path recorded = dir.path() / "recorded";
  const std::string replay = (dir.path() / "run.replay").string();
  // A player's folder with a played save, and a recording made from another folder.
  ASSERT_EQ(RunExe(dir.path(), "",
                   {"--data-dir", played.string(), "--bot", "--mission", "1", "--seed", "4", "--frames", "900"})
                .exitCode,
            0);
  ASSERT_EQ(RunExe(dir.path(), "",
                   {"--data-dir", recorded.string(), "--bot", "--mission", "0", "--frames", "900", "--record", replay})
                .exitCode,
            0);
  const auto before = FilesOf(played);
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before, FilesOf(recorded)) << "the two folders must differ for the test to tell";

  ExeRun byEnv = RunExe(dir.path(), "TOBIKAGE_DATA_DIR=" + Quote(played.string()), {"--replay", replay});
  EXPECT_EQ(byEnv.exitCode, 0) << byEnv.output;
  EXPECT_EQ(FilesOf(played), before) << "TOBIKAGE_DATA_DIR: the replay wrote into the player's folder";
  ExeRun byOption = RunExe(dir.path(), "", {"--data-dir", played.string(), "--replay", replay});
  EXPECT_EQ(byOption.exitCode, 0) << byOption.output;
  EXPECT_EQ(FilesOf(played), before) << "--data-dir: the replay wrote into the player's folder";
  EXPECT_NE(byOption.output.find("is left alone"), std::string::npos) << byOption.output;

  // Asked in so many words: the replay plays there, and every file that was there is kept aside.
  ExeRun there = RunExe(dir.path(), "", {"--data-dir", played.string(), "--replay", replay, "--replay-in-data-dir"});
  EXPECT_EQ(there.exitCode, 0) << there.output;
  const auto after = FilesOf(played);
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name + ".before-replay")) << name << " was not kept aside";
    EXPECT_EQ(after.at(name + ".before-replay"), bytes) << name;
  }
}

}  // namespace

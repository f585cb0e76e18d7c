// The real executable started on a data folder whose files cannot be read, and quitting when
// the save cannot be written: it starts, names every file, keeps them, and its exit code and
// last line tell the truth.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>

#include "storage/HXHash.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
using testsupport::RunGame;

std::string SaveName() { return HXHash::GetHash("VIROZUDEZ") + ".txt"; }

bool HasLine(const std::string& text, const std::string& a, const std::string& b) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  return false;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DataFilesScenario, UnreadableFilesInEveryPlaceStillLetTheGameStartAndAreKept) {
  testsupport::TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directories(data / SaveName());
  std::filesystem::create_directories(data / "preferences.json");
  std::filesystem::create_directories(data / "games_service.json");
  ASSERT_EQ(::mkfifo((data / "analytics.jsonl").c_str(), 0600), 0);
  dir.Write("data/" + SaveName() + "/mine.txt", "kept");

  auto run = RunGame(dir.path(), {"--frames", "60"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const std::string& name : {SaveName(), std::string("preferences.json"), std::string("games_service.json")})
    EXPECT_TRUE(HasLine(run.output, (data / name).string() + ": ", "is a directory")) << name << "\n" << run.output;
  // Each is kept aside, whole, and the game wrote its own fresh files in their place.
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(data)) {
    const std::string n = e.path().filename().string();
    if (n.find(".unreadable-") != std::string::npos || n.find(".broken-") != std::string::npos) {
      ++kept;
      EXPECT_TRUE(e.is_directory()) << n;
    }
  }
  EXPECT_EQ(kept, 3);
  EXPECT_TRUE(std::filesystem::is_regular_file(data / SaveName()));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "preferences.json"));

  // The second start finds everything in order: no error at all.
  auto again = RunGame(dir.path(), {"--frames", "30"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(again.report["errors"], 0) << again.output;
}

TEST(DataFilesScenario, AQuitSaveThatFailsSaysSoInOneLineAndTheExitCode) {
  testsupport::TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  // The save's temporary file cannot be made, as on a full disk or a read-only folder (the
  // tests may run as root, for whom no folder is read-only).
  std::filesystem::create_directories(data / (HXHash::GetHash("VIROZUDEZ_temp") + ".txt"));
  auto run = RunGame(dir.path(), {"--frames", "30"});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_EQ(Count(run.output, "NOT SAVED"), 1) << run.output;
  const size_t line = run.output.find("tobikage: NOT SAVED when quitting: progress (");
  ASSERT_NE(line, std::string::npos) << run.output;
  EXPECT_NE(run.output.find((data / SaveName()).string(), line), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(data / SaveName()));

  // Once the disk is fine again, the same start quits with 0.
  std::filesystem::remove(data / (HXHash::GetHash("VIROZUDEZ_temp") + ".txt"));
  auto fine = RunGame(dir.path(), {"--frames", "30"});
  EXPECT_EQ(fine.exitCode, 0) << fine.output;
  EXPECT_EQ(Count(fine.output, "NOT SAVED"), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(data / SaveName()));
}

}  // namespace

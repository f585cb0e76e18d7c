// The save file survives the process being killed while it writes: after a kill at any moment
// the file loads, and holds either the last finished save or the one being written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "storage/ObfuscatedFile.h"
#include "support/TempDir.h"

namespace {
constexpr const char* kName = "VIROZUDEZ";

// The padding's length follows the counter, so a save torn between two versions shows.
std::string PadFor(int counter) { return std::string(static_cast<size_t>(counter % 3000) * 7, 'x'); }

[[noreturn]] void SaveForever(const std::filesystem::path& dir, int from) {
  ObfuscatedFile file(kName, dir);
  for (int n = from + 1;; ++n) {
    file.SetInt("counter", n);
    file.SetString("pad", PadFor(n));
    file.Save();
  }
}

TEST(SaveKill, KilledAtRandomMomentsTheSaveAlwaysLoadsOldOrNew) {
  testsupport::TempDir dir;
  {
    ObfuscatedFile first(kName, dir.path());
    first.SetInt("counter", 0);
    first.SetString("pad", PadFor(0));
    ASSERT_TRUE(first.Save());
  }
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> waitUs(200, 20000);
  int last = 0;
  // Forty kills at least; on a loaded machine a child may be killed before its first save, so go
  // on (up to a bound) until the saves have moved on forty times.
  for (int round = 0; round < 40 || (last <= 40 && round < 400); ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir.path(), last);
    std::this_thread::sleep_for(std::chrono::microseconds(waitUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    ObfuscatedFile check(kName, dir.path(), {}, ObfuscatedFile::Mode::ReadOnly);
    ASSERT_EQ(check.loadResult(), ObfuscatedFile::LoadResult::Loaded) << "round " << round << ": " << check.loadError();
    const int counter = check.GetInt("counter", -1);
    EXPECT_GE(counter, last) << "round " << round << ": an older save came back";
    EXPECT_EQ(check.GetString("pad", "?"), PadFor(counter)) << "round " << round << ": a torn save";
    last = counter;
  }
  // The children did write: the kills met saves in progress, not an idle file.
  EXPECT_GT(last, 40);
}

}  // namespace

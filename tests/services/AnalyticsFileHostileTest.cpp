// The analytics file against what can be in its place and a disk that fills up: every line in
// the file stays whole, nothing that was there is lost, and the game never blocks on it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileCalls.h"
#include "services/LocalAnalyticsService.h"
#include "services/ServicesTestSupport.h"
#include "support/FileFixture.h"
#include "support/TempDir.h"

namespace {
using servicestest::Logged;

const auto ReadText = testsupport::TempDir::ReadText;

// getline drops the newline and also returns a last line that has none, so half a line counts as a
// line here.
std::vector<std::string> Lines(const std::filesystem::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p, std::ios::binary);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Every line parses and the events named in order are the ones after `skip` lines.
void ExpectEvents(const std::filesystem::path& p, std::size_t skip, const std::vector<std::string>& events) {
  // The count is checked first so that the indexing below stays in range. A failed ASSERT leaves
  // only this helper, and the calling test goes on.
  const std::vector<std::string> lines = Lines(p);
  ASSERT_EQ(lines.size(), skip + events.size()) << ReadText(p);
  for (std::size_t i = 0; i < events.size(); ++i) {
    // With exceptions turned off a torn line gives a discarded value, so the failure can print the
    // text of that line.
    const nlohmann::json j = nlohmann::json::parse(lines[skip + i], nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "torn line: " << lines[skip + i];
    EXPECT_EQ(j["event"], events[i]);
  }
  EXPECT_EQ(ReadText(p).back(), '\n');
}

class AnalyticsFileTest : public testsupport::FileFixture {
 protected:
};

TEST_F(AnalyticsFileTest, WhateverIsInThePlaceOfTheFileIsKeptAndNewEventsAreWholeLines) {
  constexpr std::uintmax_t kLimit = 4096;
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::size_t linesBefore;  // lines of the old contents that stay in the file
    const char* keptAs;       // where the old thing is kept ("" = stays in the file)
  };
  // linesBefore counts as Lines does. The torn file holds one whole line and one half line, which
  // makes 2, and 100 NUL bytes without a newline make 1. A thing that is moved aside leaves 0
  // lines in the new file.
  const Case cases[] = {
      {"missing", [](const std::filesystem::path&) {}, 0, ""},
      {"directory",
       [](const std::filesystem::path& p) {
         // The file inside makes the directory non-empty, so it stands for something with contents
         // to lose.
         std::filesystem::create_directory(p);
         std::ofstream(p / "mine.txt") << "mine";
       },
       0, ".broken-1"},
      {"FIFO (must not block)", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0,
       ".broken-1"},
      {"/dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, 0,
       ".broken-1"},
      {"/dev/full", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/full", p); }, 0,
       ".broken-1"},
      // A crash left half a line: it stays as its own line, the next event is not glued on.
      {"torn last line", [](const std::filesystem::path& p) { std::ofstream(p) << "{\"event\": \"Old\"}\n{\"eve"; }, 2,
       ""},
      {"NUL-filled", [](const std::filesystem::path& p) { std::ofstream(p) << std::string(100, '\0'); }, 1, ""},
      {"empty", [](const std::filesystem::path& p) { std::ofstream{p}; }, 0, ""},
      {"at its size limit",
       [](const std::filesystem::path& p) {
         // Growing an empty file to exactly kLimit leaves no room for another byte, so the first
         // event has to rotate it.
         std::ofstream{p};
         std::filesystem::resize_file(p, kLimit);
       },
       0, ".1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir d;
    const std::filesystem::path file = d.path() / LocalAnalyticsService::kFileName;
    c.make(file);
    // lstat looks at a symbolic link itself and not at its target, so the inode noted here is that
    // of the link to /dev/zero or /dev/full.
    struct stat before {};
    const bool existed = ::lstat(file.c_str(), &before) == 0;
    // Only a regular file is read. Opening the FIFO would wait for a writer, and /dev/zero has no
    // end.
    const std::string oldText = existed && S_ISREG(before.st_mode) ? ReadText(file) : "";
    {
      LocalAnalyticsService local(file, kLimit);
      local.CustomEvent("First", {});
      local.CustomEvent("Second", {{"n", 2}});
      // Both events must have reached the file already, not be held back for the destructor.
      EXPECT_EQ(local.waiting(), 0u);
    }
    ExpectEvents(file, c.linesBefore, {"First", "Second"});
    if (*c.keptAs) {
      std::filesystem::path kept = file;
      // += adds the suffix to the file name itself, where / would have made it a name inside a
      // folder.
      kept += c.keptAs;
      struct stat aside {};
      ASSERT_EQ(::lstat(kept.c_str(), &aside), 0) << kept;
      // A rename keeps the inode, while a copy followed by a delete would give a new one.
      EXPECT_EQ(aside.st_ino, before.st_ino) << "the very thing that was there, moved";
      if (S_ISREG(before.st_mode)) {
        EXPECT_EQ(ReadText(kept).size(), kLimit);
      }
    } else if (!oldText.empty()) {
      EXPECT_EQ(ReadText(file).substr(0, oldText.size()), oldText) << "the old contents are untouched";
    }
  }
}

// Writes fail with `errnoValue` after `allow` more bytes have gone through.
struct FailingDisk {
  // The state is static because Write is a plain function with no object behind it. It outlives a
  // test, so each user sets both values before installing Write.
  static inline std::size_t allow = 0;
  static inline int errnoValue = ENOSPC;
  static ssize_t Write(int fd, const void* buffer, std::size_t count) {
    if (allow == 0) {
      errno = errnoValue;
      return -1;
    }
    // The call that crosses the limit is a short write and not an error. With 17 bytes allowed, a
    // longer line gets 17 back, and the next call fails with errnoValue.
    const std::size_t n = std::min(count, allow);
    allow -= n;
    return ::write(fd, buffer, n);
  }
};

TEST_F(AnalyticsFileTest, AnAppendCutShortLeavesNoTornLineAndTheEventIsWrittenLater) {
  struct Case {
    const char* name;
    std::size_t allow;
    int error;
  };
  const Case cases[] = {
      {"disk full part-way through the line", 17, ENOSPC},
      {"disk full before the line", 0, ENOSPC},
      {"write error", 5, EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir d;
    const std::filesystem::path file = d.path() / LocalAnalyticsService::kFileName;
    LocalAnalyticsService local(file);
    local.CustomEvent("Before", {});
    const std::string before = ReadText(file);
    // Messages from the case before would otherwise satisfy the Logged check below.
    engine::Log::ClearCaptured();
    {
      // Starting from the system's own calls leaves everything but write working, so the service
      // can still open the file and cut it back.
      engine::FileCalls calls = engine::FileCalls::System();
      calls.write = FailingDisk::Write;
      FailingDisk::allow = c.allow;
      FailingDisk::errnoValue = c.error;
      engine::ScopedFileCalls failing(calls);
      // The 200 characters make the line longer than the largest allowance of 17, so it cannot go
      // through whole.
      local.CustomEvent("CutShort", {{"long", std::string(200, 'x')}});
      EXPECT_EQ(ReadText(file), before) << "the cut-short append was taken back";
      EXPECT_EQ(local.waiting(), 1u);
      // The allowance is used up by now, so the retry fails too and the event stays in the queue.
      EXPECT_FALSE(local.Flush());
      EXPECT_TRUE(Logged({LocalAnalyticsService::kFileName, std::strerror(c.error)}));
    }
    // The real calls are back once the block has ended. The new event goes behind the waiting one,
    // which keeps the file in the order of the calls.
    local.CustomEvent("After", {});
    EXPECT_EQ(local.waiting(), 0u);
    ExpectEvents(file, 0, {"Before", "CutShort", "After"});
  }
}

TEST_F(AnalyticsFileTest, EventsWaitingAtTheEndAreReportedAsLostAndTheOldestGoFirst) {
  const std::filesystem::path file = dir.path() / LocalAnalyticsService::kFileName;
  engine::FileCalls calls = engine::FileCalls::System();
  calls.write = FailingDisk::Write;
  FailingDisk::allow = 0;
  FailingDisk::errnoValue = ENOSPC;
  {
    // Declared before the service, so it is destroyed after it: writes still fail while the
    // service shuts down, and the waiting events really are lost.
    engine::ScopedFileCalls failing(calls);
    LocalAnalyticsService local(file);
    // Five more than the queue holds, so five have to be dropped. The events are alike, so the
    // count and the message are what is checked.
    for (std::size_t i = 0; i < LocalAnalyticsService::kMaxWaiting + 5; ++i) local.CustomEvent("E", {});
    EXPECT_EQ(local.waiting(), LocalAnalyticsService::kMaxWaiting);
    EXPECT_TRUE(Logged({"the oldest are dropped"}));
  }
  EXPECT_TRUE(
      Logged({LocalAnalyticsService::kFileName, std::to_string(LocalAnalyticsService::kMaxWaiting), "are lost"}));
  EXPECT_EQ(ReadText(file), "");
}

}  // namespace

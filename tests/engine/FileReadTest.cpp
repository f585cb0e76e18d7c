// Whole-file reads of outside data: only regular files, never past the bound, never blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/FileCalls.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/JsonDepth.h"
#include "support/TempDir.h"

namespace {

using engine::FileReadStatus;
using engine::ReadRegularFile;

struct ReadCase {
  const char* name;
  // Makes the thing at `path`; nothing made means missing.
  void (*make)(const std::filesystem::path& path);
  FileReadStatus status;
  const char* reason;     // part of the error text
  std::string_view text;  // what the read gives
};

void Regular(const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << std::string("ab\0c", 4); }
void Empty(const std::filesystem::path& p) { std::ofstream(p, std::ios::binary); }
void Exact(const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << std::string(16, 'x'); }
void OneOver(const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << std::string(17, 'x'); }
void Directory(const std::filesystem::path& p) { std::filesystem::create_directory(p); }
void Fifo(const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }
void DevZero(const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }
void Dangling(const std::filesystem::path& p) { std::filesystem::create_symlink(p.string() + ".nothing", p); }
void Nothing(const std::filesystem::path&) {}

TEST(FileRead, RefusesWhatIsNotASmallRegularFile) {
  const ReadCase cases[] = {
      {"regular", Regular, FileReadStatus::Ok, "", std::string_view("ab\0c", 4)},
      {"empty", Empty, FileReadStatus::Ok, "", ""},
      {"exactly the bound", Exact, FileReadStatus::Ok, "", "xxxxxxxxxxxxxxxx"},
      {"one byte over", OneOver, FileReadStatus::TooLarge, "larger than 16 bytes", ""},
      {"missing", Nothing, FileReadStatus::Missing, "", ""},
      {"dangling link", Dangling, FileReadStatus::Missing, "", ""},
      {"directory", Directory, FileReadStatus::NotRegular, "is a directory", ""},
      {"fifo (must not block)", Fifo, FileReadStatus::NotRegular, "is a pipe", ""},
      {"/dev/zero (must not be read)", DevZero, FileReadStatus::NotRegular, "is a device", ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.path() / "data.json";
    c.make(path);
    std::string out = "left over", error;
    EXPECT_EQ(ReadRegularFile(path, 16, out, &error), c.status) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(out, c.text);
  }
}

TEST(FileRead, AReadErrorIsAFailureWithItsReason) {
  testsupport::TempDir dir;
  const std::filesystem::path path = dir.Write("save.txt", "contents");
  engine::FileCalls broken = engine::FileCalls::System();
  broken.read = [](int, void*, std::size_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  engine::ScopedFileCalls scoped(broken);
  std::string out, error;
  EXPECT_EQ(ReadRegularFile(path, 1024, out, &error), FileReadStatus::Failed);
  EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
  EXPECT_TRUE(out.empty());
}

TEST(FileRead, AFileThatGrowsPastTheBoundWhileReadIsRefused) {
  // The size known at open is only a hint: reads that keep returning data stop at the bound.
  testsupport::TempDir dir;
  const std::filesystem::path path = dir.Write("grows.txt", "x");
  engine::FileCalls endless = engine::FileCalls::System();
  endless.read = [](int, void* buffer, std::size_t count) -> ssize_t {
    std::memset(buffer, 'y', count);
    return static_cast<ssize_t>(count);
  };
  engine::ScopedFileCalls scoped(endless);
  std::string out, error;
  EXPECT_EQ(ReadRegularFile(path, 100000, out, &error), FileReadStatus::TooLarge);
  EXPECT_TRUE(out.empty());
}

}  // namespace

namespace {

TEST(JsonDepth, CountsBracketsOutsideStringsAndStopsEarly) {
  struct Case {
    std::string text;
    std::size_t depth;
  };
  const Case cases[] = {
      {"7", 0},
      {"{}", 1},
      {R"({"a": [1, {"b": []}], "c": {}})", 4},
      {R"({"a": "[[[[{{{{"})", 1},         // brackets inside a string
      {R"({"a": "quote \" [[[ \\"})", 1},  // escaped quote and backslash inside a string
      {R"(["\\", [[]]])", 3},              // a string ending in a backslash
      {R"(["\\\"[", [[]]])", 3},           // an escaped backslash, then an escaped quote
      {R"(["[[ unterminated)", 1},         // a string that never ends: brackets in it do not count
      {"]]]]{", 1},                        // malformed: closers never go below zero
      {std::string(100000, '[') + std::string(100000, ']'), 65},  // stops just past the bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(engine::JsonNestingDepth(c.text, 64), c.depth);
  }
}

}  // namespace

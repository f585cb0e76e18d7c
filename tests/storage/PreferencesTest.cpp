/*
 * Takes the static Preferences store through opening, setting, saving and reopening, then through
 * damaged files and failing writes. A file that cannot be read as a whole is moved aside on
 * opening and the store starts empty. One that merely holds some values of the wrong type stays in
 * place, its good values are used, and it is copied before the first save replaces it. The store
 * is shared by the whole process, so each test must leave it closed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/FileCalls.h"
#include "engine/platform/Preferences.h"
#include "support/FileFixture.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"

namespace {

using engine::Preferences;

class PreferencesTest : public testsupport::FileFixture {
 protected:
  // Closing here, and not at the end of each test, also covers a test that stops early at a failed
  // ASSERT; otherwise its values and path would reach the next one.
  void TearDown() override {
    Preferences::Close();
    FileFixture::TearDown();
  }
  std::filesystem::path File() const { return dir / "prefs.json"; }
};

TEST_F(PreferencesTest, MissingFileIsEmptyAndValuesRoundTrip) {
  Preferences::Open(File());
  EXPECT_FALSE(Preferences::HasKey("SWIPETYPE"));
  EXPECT_EQ(Preferences::GetInt("SWIPETYPE"), 0);
  EXPECT_EQ(Preferences::GetString("reviewAsk", "none"), "none");
  Preferences::SetInt("SWIPETYPE", 2);
  Preferences::SetInt("ISFIRSTGAME", 1);
  Preferences::SetString("reviewAsk", "1.0.8");
  Preferences::DeleteKey("ISFIRSTGAME");
  ASSERT_TRUE(Preferences::Save());
  // Close empties the store, so the values read after the next Open must come from the file.
  Preferences::Close();
  EXPECT_FALSE(Preferences::HasKey("SWIPETYPE"));
  Preferences::Open(File());
  EXPECT_EQ(Preferences::GetInt("SWIPETYPE"), 2);
  EXPECT_EQ(Preferences::GetString("reviewAsk"), "1.0.8");
  EXPECT_FALSE(Preferences::HasKey("ISFIRSTGAME"));
  // A key of the other type reads as the default.
  EXPECT_EQ(Preferences::GetInt("reviewAsk", 5), 5);
}

TEST_F(PreferencesTest, MalformedFilesAreLoggedKeptAsideAndStartEmpty) {
  for (const std::string text : {"{not json", "[1, 2]", ""}) {
    SCOPED_TRACE(text);
    testsupport::TempDir d;
    const std::filesystem::path path = d / "prefs.json";
    testsupport::TempDir::WriteText(path, text);
    // Cleared so that the first captured line belongs to this Open and not to the round before.
    engine::Log::ClearCaptured();
    Preferences::Open(path);
    EXPECT_FALSE(Preferences::HasKey("anything"));
    ASSERT_FALSE(engine::Log::Captured().empty());
    EXPECT_NE(engine::Log::Captured().front().find(path.string()), std::string::npos);
    EXPECT_EQ(d.List(), std::vector<std::string>{"prefs.json.broken-1"});
  }
}

TEST_F(PreferencesTest, ValuesOfAnotherTypeAreReportedWithTheirKeyAndSkipped) {
  // "big" does not fit a 32-bit int, and "wraps" is 2^64 - 1, whose low bits read as -1 when cut
  // to an int. Both must be dropped, not shortened, while the good keys beside them still load.
  testsupport::TempDir::WriteText(
      File(), R"({"SWIPETYPE": 1, "odd": [1], "big": 99999999999, "wraps": 18446744073709551615, "name": "x"})");
  Preferences::Open(File());
  EXPECT_EQ(Preferences::GetInt("SWIPETYPE"), 1);
  EXPECT_EQ(Preferences::GetString("name"), "x");
  EXPECT_FALSE(Preferences::HasKey("odd"));
  EXPECT_FALSE(Preferences::HasKey("big"));
  EXPECT_FALSE(Preferences::HasKey("wraps")) << "not read as -1";
  bool named = false;
  for (const auto& line : engine::Log::Captured()) named |= line.find("'odd'") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFile) {
  Preferences::Open(File());
  Preferences::SetInt("music_key", 1);
  ASSERT_TRUE(Preferences::Save());
  const auto before = testsupport::TempDir::ReadBytes(File());
  Preferences::SetInt("music_key", 0);
  // A folder at the temporary file's path makes the write fail before the real file is replaced.
  std::filesystem::create_directory(dir / "prefs.json.tmp");
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(testsupport::TempDir::ReadBytes(File()), before);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8StillSaves) {
  Preferences::Open(File());
  // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, so a JSON writer that insists on UTF-8
  // would refuse the whole save over one value.
  Preferences::SetString("reviewAsk", std::string("\xff\xfe", 2));
  EXPECT_TRUE(Preferences::Save());
}

TEST_F(PreferencesTest, SaveWithoutAnOpenedFileFails) {
  Preferences::Close();
  // Values can be set in memory without a file; it is Save that has no path to write to and
  // reports it.
  Preferences::SetInt("x", 1);
  EXPECT_FALSE(Preferences::Save());
}

TEST_F(PreferencesTest, HostileFilesAreNamedKeptAsTheyWereAndNothingCrashesOrBlocks) {
  using testsupport::TextFile;
  struct Case {
    testsupport::HostileFile file;
    bool movedAtOpen;  // kept aside at once (else copied before the first save)
    int swipeType;     // what the store then reads
  };
  std::vector<Case> cases;
  // None of these can be used as a whole, so each is expected to be moved at once and to leave the
  // key at its default of 0.
  for (const testsupport::HostileFile& f :
       testsupport::HostileJsonFiles(Preferences::kMaxFileBytes, R"({"SWIPETYPE": 2})", R"({"SWIPETYPE": 2, "mu)"))
    cases.push_back({f, true, 0});
  // The brackets are balanced, so depth is the only fault; a parser that calls itself for each of
  // 100000 levels could run out of stack.
  cases.push_back({{"deep nesting", TextFile("{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
                    "nests deeper than 64 levels"},
                   true,
                   0});
  // Valid JSON with three values of unusable types: the int is still read as 2. Saving would drop
  // the other three, which is why the original is copied first.
  cases.push_back(
      {{"wrong types", TextFile(R"({"SWIPETYPE": 2, "music_key": true, "sound_key": 1.5, "reviewAsk": null})"),
        "'music_key'"},
       false,
       2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.name);
    testsupport::TempDir d;
    const std::filesystem::path path = d / "preferences.json";
    c.file.make(path);
    struct stat before {};
    // lstat describes the entry itself and not what a link points to, so the inode can be compared
    // after the move.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    // Only a regular file is read for its bytes; reading another kind of entry could block or
    // fail.
    const std::vector<std::uint8_t> bytes =
        S_ISREG(before.st_mode) ? testsupport::TempDir::ReadBytes(path) : std::vector<std::uint8_t>{};
    engine::Log::ClearCaptured();
    {
      // The replaced calls last for this block only, so the failing read affects Open and the save
      // further down uses the system's calls.
      engine::FileCalls calls = engine::FileCalls::System();
      if (c.file.readFails) calls.read = testsupport::FailingRead;
      engine::ScopedFileCalls scoped(calls);
      Preferences::Open(path);
    }
    bool named = false;
    // The path and the reason must stand in the same log line.
    for (const auto& line : engine::Log::Captured())
      named |= line.find(path.string()) != std::string::npos && line.find(c.file.logged) != std::string::npos;
    EXPECT_TRUE(named) << c.file.logged;
    EXPECT_EQ(Preferences::GetInt("SWIPETYPE"), c.swipeType);
    const std::filesystem::path kept = d / "preferences.json.broken-1";
    // exists follows links and is false for one whose target is missing, so a kept link needs the
    // second check.
    EXPECT_EQ(std::filesystem::exists(kept) || std::filesystem::is_symlink(kept), c.movedAtOpen);
    Preferences::SetInt("SWIPETYPE", 1);
    ASSERT_TRUE(Preferences::Save());
    // The thing that was there is kept: the very same entry, or a byte-for-byte copy.
    struct stat aside {};
    ASSERT_EQ(::lstat(kept.c_str(), &aside), 0);
    if (c.movedAtOpen)
      EXPECT_EQ(aside.st_ino, before.st_ino);
    else
      EXPECT_EQ(testsupport::TempDir::ReadBytes(kept), bytes);
    // The kept entry and the new save, with no temporary file left over.
    EXPECT_EQ(d.List().size(), 2u);
    Preferences::Open(path);
    EXPECT_EQ(Preferences::GetInt("SWIPETYPE"), 1);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "storage/TempDir.h"

namespace {

using engine::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override {
    Preferences::Close();
    engine::Log::SetCapture(false);
    engine::Log::SetQuiet(false);
  }
  std::filesystem::path File() const { return dir / "prefs.json"; }
  TempDir dir;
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
    TempDir d;
    const std::filesystem::path path = d / "prefs.json";
    TempDir::WriteText(path, text);
    engine::Log::ClearCaptured();
    Preferences::Open(path);
    EXPECT_FALSE(Preferences::HasKey("anything"));
    ASSERT_FALSE(engine::Log::Captured().empty());
    EXPECT_NE(engine::Log::Captured().front().find(path.string()), std::string::npos);
    EXPECT_EQ(d.List(), std::vector<std::string>{"prefs.json.broken-1"});
  }
}

TEST_F(PreferencesTest, ValuesOfAnotherTypeAreReportedWithTheirKeyAndSkipped) {
  TempDir::WriteText(File(), R"({"SWIPETYPE": 1, "odd": [1], "big": 99999999999, "name": "x"})");
  Preferences::Open(File());
  EXPECT_EQ(Preferences::GetInt("SWIPETYPE"), 1);
  EXPECT_EQ(Preferences::GetString("name"), "x");
  EXPECT_FALSE(Preferences::HasKey("odd"));
  EXPECT_FALSE(Preferences::HasKey("big"));
  bool named = false;
  for (const auto& line : engine::Log::Captured()) named |= line.find("'odd'") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFile) {
  Preferences::Open(File());
  Preferences::SetInt("music_key", 1);
  ASSERT_TRUE(Preferences::Save());
  const auto before = TempDir::ReadBytes(File());
  Preferences::SetInt("music_key", 0);
  std::filesystem::create_directory(dir / "prefs.json.tmp");
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(TempDir::ReadBytes(File()), before);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8StillSaves) {
  Preferences::Open(File());
  Preferences::SetString("reviewAsk", std::string("\xff\xfe", 2));
  EXPECT_TRUE(Preferences::Save());
}

TEST_F(PreferencesTest, SaveWithoutAnOpenedFileFails) {
  Preferences::Close();
  Preferences::SetInt("x", 1);
  EXPECT_FALSE(Preferences::Save());
}

}  // namespace

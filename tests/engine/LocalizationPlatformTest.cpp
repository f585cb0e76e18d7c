/*
 * Checks which data folder the platform layer settles on, that the folder is made, and what is
 * logged when a request fails. Platform and the environment are shared by the whole process, so
 * the fixture saves the variable before a test, then restores it and resets Platform afterwards.
 * Failures are seen twice: in the returned false and in the captured log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {
using engine::Platform;
namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on side by side out of each other's folders.
    root = fs::temp_directory_path() / ("tobikage-platform-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const char* v = std::getenv("TOBIKAGE_DATA_DIR");
    savedEnv = v ? v : "";
    // Tells a variable that was unset from one set to an empty text, which savedEnv alone cannot.
    hadEnv = v != nullptr;
  }
  void TearDown() override {
    if (hadEnv)
      setenv("TOBIKAGE_DATA_DIR", savedEnv.c_str(), 1);
    else
      unsetenv("TOBIKAGE_DATA_DIR");
    Platform::Reset();
    fs::remove_all(root);
  }
  fs::path root;
  std::string savedEnv;
  bool hadEnv = false;
};

TEST_F(PlatformTest, TheOptionWinsOverTheEnvironmentAndFoldersAreMade) {
  setenv("TOBIKAGE_DATA_DIR", (root / "env").c_str(), 1);
  Platform::Init((root / "option" / "deep").string());
  EXPECT_EQ(Platform::DataDir(), root / "option" / "deep");
  EXPECT_TRUE(fs::is_directory(root / "option" / "deep"));

  Platform::Init();
  EXPECT_EQ(Platform::DataDir(), root / "env");
  EXPECT_TRUE(fs::is_directory(root / "env"));
}

TEST_F(PlatformTest, LegacyFolderFollowsTheDataFolderUntilSet) {
  ASSERT_TRUE(Platform::SetDataDir(root / "data"));
  EXPECT_EQ(Platform::LegacyDir(), root / "data");
  Platform::SetLegacyDir(root / "old");
  EXPECT_EQ(Platform::LegacyDir(), root / "old");
  // An empty path takes the setting back, so the legacy folder follows data2 below instead of
  // staying at old.
  Platform::SetLegacyDir({});
  ASSERT_TRUE(Platform::SetDataDir(root / "data2"));
  EXPECT_EQ(Platform::LegacyDir(), root / "data2");
}

TEST_F(PlatformTest, AFolderThatCannotBeMadeIsReported) {
  fs::create_directories(root);
  { std::ofstream(root / "file") << "x"; }
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  // A plain file stands where the parent folder would be, so creation fails whatever rights the
  // user has.
  EXPECT_FALSE(Platform::SetDataDir(root / "file" / "sub"));
  ASSERT_FALSE(engine::Log::Captured().empty());
  EXPECT_NE(engine::Log::Captured().back().find("file/sub"), std::string::npos);
  engine::Log::SetCapture(false);
}

TEST_F(PlatformTest, OpenURLOnlyLogsWithoutADisplay) {
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  EXPECT_FALSE(Platform::OpenURL("https://example.invalid/tobikage"));
  ASSERT_FALSE(engine::Log::Captured().empty());
  EXPECT_NE(engine::Log::Captured().back().find("https://example.invalid/tobikage"), std::string::npos);
  engine::Log::SetCapture(false);
}

}  // namespace

// Games played one after another in one process (the editor's play-tests and the soak do this):
// each starts from its own data folder and leaves the others' files alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/Game.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "support/TempDir.h"

namespace {

// Options for a run without a window that is over after ten frames.
AppOptions Headless(const std::filesystem::path& dataDir) {
  AppOptions o;
  o.headless = true;
  o.dataDir = dataDir.string();
  o.frames = 10;
  return o;
}

TEST(InProcessGame, ASecondGameReadsAndWritesOnlyItsOwnFolder) {
  testsupport::TempDir dir;
  const auto first = dir.path() / "first", second = dir.path() / "second";
  std::filesystem::create_directories(first);
  // The first folder gets a save unlike a fresh one, with the tutorial played and 500 gold, so a
  // game that opened the wrong folder would show it below.
  DataStorage::SetDataDirectory(first);
  DataStorage::Initialize();
  DataStorage::SetTutorialPlayed();
  PlayerStats::PlayerGoldIncrement(500);
  ASSERT_TRUE(DataStorage::Save());
  const std::filesystem::path firstFile = DataStorage::saveFile()->filePath();
  DataStorage::Shutdown();

  {
    Game game(Headless(first));
    ASSERT_EQ(game.Run(), 0);
  }
  // Read after the first game has ended, since that game may write its own save; the comparison at
  // the end then covers the second game alone.
  const std::vector<std::uint8_t> firstSave = testsupport::TempDir::ReadBytes(firstFile);
  ASSERT_FALSE(firstSave.empty());

  {
    Game game(Headless(second));
    // Init and Step are called by hand instead of Run, so the storage can be looked at while the
    // game is still alive.
    ASSERT_TRUE(game.Init());
    game.Step();
    EXPECT_TRUE(DataStorage::firstLaunch()) << "the second game opened the first one's save";
    EXPECT_FALSE(DataStorage::tutorialPlayed());
    EXPECT_EQ(PlayerStats::PlayerGold(), 0);
    ASSERT_NE(DataStorage::saveFile(), nullptr);
    EXPECT_EQ(DataStorage::saveFile()->filePath().parent_path(), second);
    EXPECT_TRUE(DataStorage::Save());
  }
  // Compared after the second game's scope has closed, so a write made while it was being
  // destroyed would show too.
  EXPECT_EQ(testsupport::TempDir::ReadBytes(firstFile), firstSave) << "the first game's save was written again";
}

}  // namespace

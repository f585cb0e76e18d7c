/*
 * Builds a save on disk through the game's own static storage, opened and shut down within one
 * call.
 */
#include "MenuSave.h"

#include <gtest/gtest.h>

#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"

namespace menutest {

void SeedPlayer(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  DataStorage::SetTutorialPlayed();
  PlayerStats::PlayerGoldIncrement(1250);
  PlayerStats::PlayerGemsIncrement(12);
  // EXPECT, unlike ASSERT, does not return, so Shutdown runs even after a failed save.
  EXPECT_TRUE(DataStorage::Save());
  DataStorage::Shutdown();
}

}  // namespace menutest

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/HXHash.h"
#include "support/TempDir.h"

namespace {

class DataStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    DataStorage::Shutdown();
    DataStorage::SetDataDirectory(dir.path());
  }
  void TearDown() override {
    DataStorage::Shutdown();
    engine::Log::SetQuiet(false);
  }
  // A game start: everything from the file on disk.
  void Restart() {
    DataStorage::Shutdown();
    DataStorage::SetDataDirectory(dir.path());
    DataStorage::Initialize();
  }
  // Opens a separate read-only object on the same name and folder, so it shows what the last Save
  // wrote, not pending changes.
  ObfuscatedFile ReadBack() const {
    return ObfuscatedFile(DataStorage::saveFileName, dir.path(), {}, ObfuscatedFile::Mode::ReadOnly);
  }
  // Leaves a save holding only a version, and has to run before Initialize, which reads it. A
  // failed ASSERT here returns from this helper alone; the calling test carries on.
  void StoreVersion(const std::string& version) {
    ObfuscatedFile f(DataStorage::saveFileName, dir.path());
    f.SetString(DataStorage::applicationVersionKey, version);
    ASSERT_TRUE(f.Save());
  }
  // gtest builds a new fixture object for each test, so no save carries over. The member is
  // destroyed after TearDown, which means Shutdown still runs while the folder object exists.
  testsupport::TempDir dir;
};

TEST_F(DataStorageTest, FirstLaunchSetsBothFlagsAndWritesTheVersion) {
  DataStorage::Initialize();
  EXPECT_TRUE(DataStorage::initialized());
  EXPECT_TRUE(DataStorage::firstLaunch());
  EXPECT_TRUE(DataStorage::newVersion());
  EXPECT_TRUE(DataStorage::soundSetting());
  EXPECT_TRUE(DataStorage::musicSetting());
  EXPECT_FALSE(DataStorage::tutorialPlayed());
  EXPECT_EQ(DataStorage::jumpControlSetting(), 0);
  ASSERT_TRUE(DataStorage::Save());
  std::string v;
  // No setting was changed, so this entry shows that a new version alone is reason enough to
  // write.
  EXPECT_EQ(ReadBack().InspectString("applicationVersion", v), ObfuscatedFile::Integrity::Passed);
  EXPECT_EQ(v, "1.0.8");
}

TEST_F(DataStorageTest, OlderVersionIsANewVersionAndIsRewrittenWithoutProgressChange) {
  // A stored version that passes its check but differs from the current 1.0.8 sets newVersion
  // only; firstLaunch needs the version to be missing or to fail its check.
  StoreVersion("1.0.7");
  DataStorage::Initialize();
  EXPECT_FALSE(DataStorage::firstLaunch());
  EXPECT_TRUE(DataStorage::newVersion());
  ASSERT_TRUE(DataStorage::Save());
  std::string v;
  ReadBack().InspectString("applicationVersion", v);
  EXPECT_EQ(v, "1.0.8");
}

TEST_F(DataStorageTest, CurrentVersionWithNoChangeWritesNothing) {
  DataStorage::Initialize();
  ASSERT_TRUE(DataStorage::Save());
  Restart();
  EXPECT_FALSE(DataStorage::firstLaunch());
  EXPECT_FALSE(DataStorage::newVersion());
  ASSERT_TRUE(DataStorage::Save());
  // The count belongs to the file object opened by Restart, so the write before it is not
  // included. Save still returns true when there was nothing to write.
  EXPECT_EQ(DataStorage::saveFile()->writeCount(), 0);
}

TEST_F(DataStorageTest, TamperedVersionCountsAsFirstLaunch) {
  StoreVersion("1.0.8");
  const std::filesystem::path path = dir / (HXHash::GetHash(DataStorage::saveFileName) + ".txt");
  auto tables = SaveFileTables::Decode(testsupport::TempDir::ReadBytes(path));
  ASSERT_TRUE(tables);
  // Only the value is replaced. Its integrity entry still belongs to 1.0.8, so the check fails and
  // the version is treated as not stored, which sets firstLaunch as well as newVersion.
  tables->stringValues.Set(HXHash::GetHash("applicationVersion"), "9.9.9");
  testsupport::TempDir::WriteBytes(path, tables->Encode(0, 0));
  DataStorage::Initialize();
  EXPECT_TRUE(DataStorage::firstLaunch());
  EXPECT_TRUE(DataStorage::newVersion());
}

TEST_F(DataStorageTest, SettingsReachTheFileOnlyAtTheNextSave) {
  DataStorage::Initialize();
  ASSERT_TRUE(DataStorage::Save());
  DataStorage::SetJumpControl(1);
  DataStorage::SetTutorialPlayed();
  {
    // Read between the setters and the next Save: the file must still give 0 and false. These are
    // also the fallbacks passed in, so a key that is not stored passes too.
    auto before = ReadBack();
    EXPECT_EQ(before.GetInt("jumpControlKey", 0), 0);
    EXPECT_FALSE(before.GetBool("TutorialPlayedKey", false));
  }
  ASSERT_TRUE(DataStorage::Save());
  Restart();
  EXPECT_EQ(DataStorage::jumpControlSetting(), 1);
  EXPECT_TRUE(DataStorage::tutorialPlayed());
}

TEST_F(DataStorageTest, PauseAndQuitSaveThroughTheSceneObjectAndPauseTwiceWritesOnce) {
  // The world has to exist before Initialize, which places an object named DataStorage in it. The
  // pause and quit broadcasts reach the save through that object.
  engine::World world;
  DataStorage::Initialize();
  ASSERT_NE(world.Find("DataStorage"), nullptr);
  PlayerStats::PlayerGoldIncrement(40);
  world.BroadcastApplicationPause(true);
  // The first pause writes the 40 gold; the second finds nothing changed, so the count stays at 1.
  // Quitting after 2 more gold makes it 2 writes and 42 gold.
  world.BroadcastApplicationPause(true);
  EXPECT_EQ(DataStorage::saveFile()->writeCount(), 1);
  world.BroadcastApplicationPause(false);  // resuming saves nothing
  PlayerStats::PlayerGoldIncrement(2);
  world.BroadcastApplicationQuit();
  EXPECT_EQ(DataStorage::saveFile()->writeCount(), 2);
  EXPECT_EQ(ReadBack().GetInt("Gold_Key", 0), 42);
  // The world is a local and is gone before TearDown runs, so the storage is shut down here while
  // its scene object's world still exists.
  DataStorage::Shutdown();
}

TEST_F(DataStorageTest, SecondInitializeChangesNothing) {
  DataStorage::Initialize();
  // These gems are never saved. If the second Initialize loaded the file again, they would be back
  // at 0.
  PlayerStats::PlayerGemsIncrement(5);
  DataStorage::Initialize();
  EXPECT_EQ(PlayerStats::PlayerGems(), 5);
}

TEST_F(DataStorageTest, UnreadableSaveStartsAsFirstLaunchAndKeepsTheOldFile) {
  // The file name is the hash of the save name plus ".txt", so the bytes land exactly where
  // Initialize looks.
  const std::filesystem::path path = dir / (HXHash::GetHash(DataStorage::saveFileName) + ".txt");
  testsupport::TempDir::WriteBytes(path, {0, 0, 0, 0, 1});
  DataStorage::Initialize();
  EXPECT_TRUE(DataStorage::firstLaunch());
  ASSERT_TRUE(DataStorage::Save());
  EXPECT_EQ(dir.List().size(), 2u);  // the new save and the kept one
}

// Compares the key lists with the file in both directions: each listed key must be stored and
// valid, and each stored entry must be listed. A newly added record needs a change here that moves
// it off its default, or its key will be reported as absent.
TEST_F(DataStorageTest, EveryStoredKeyIsKnownAndPassesItsCheck) {
  DataStorage::Initialize();
  // Every record away from its default, so every key is stored.
  PlayerStats::PlayerGoldIncrement(100);
  PlayerStats::PlayerGemsIncrement(7);
  PlayerStats::PlayerVideoAdsWatchedIncrement();
  PlayerStats::PlayerChestsOpeneedIncrement();
  PlayerStats::ExperiencePointsIncrement(30);
  PlayerStats::EndlessHighScoreSubmit(1234);
  PlayerStats::SetCurrentMission(9);
  for (int i = 0; i < 4; ++i) {
    PlayerStats::UpdateChestData(i, CHEST_LEVEL_1, true);
    PlayerStats::UpdateActiveMissionData(i, 20 + i, DateTime::Now());
  }
  // There are five mission slots but four chests, so the last slot is filled outside the shared
  // loop.
  PlayerStats::UpdateActiveMissionData(4, 30, DateTime::Now());
  PlayerStats::SetCurrentShuriken(2);
  PlayerStats::UnlockNewShuriken(2);
  for (int l = 1; l <= 9; ++l) PlayerStats::SetAchievementForLevel(l);
  PlayerStats::SetMissionsThisVersion(3);
  PlayerStats::PlayerGoldIncrement(100000);
  // The loop ends only if the gold covers every upgrade, because a purchase that cannot be paid
  // leaves the level as it was. Prices that add up to more than the gold would make it run
  // forever.
  while (!PlayerStats::HaveAllUpgrades()) {
    PlayerStats::PlayerShurikenLevelUp();
    PlayerStats::PlayerSlideLevelUp();
    PlayerStats::PlayerHealthLevelUp();
    PlayerStats::PickupMagnetLevelUp();
    PlayerStats::PickupSeekerLevelUp();
  }
  DataStorage::SetJumpControl(1);
  DataStorage::SetTutorialPlayed();
  ASSERT_TRUE(DataStorage::Save());

  ObfuscatedFile f = ReadBack();
  size_t keys = 0;
  auto check = [&](const std::string& key, bool isString) {
    ++keys;
    std::int32_t i = 0;
    std::string s;
    // A key not marked String is inspected as an integer, so the listed type must match how the
    // value was stored.
    const auto integrity = isString ? f.InspectString(key, s) : f.InspectInt(key, i);
    EXPECT_EQ(integrity, ObfuscatedFile::Integrity::Passed) << key;
  };
  for (const auto& k : PlayerStats::AllSaveKeys()) check(k.key, k.type == PlayerStats::SaveKey::Type::String);
  for (const auto& k : DataStorage::SettingKeys()) {
    if (k.key == "SoundOnKey" || k.key == "MusicOnKey") continue;  // at their defaults: never stored
    check(k.key, k.type == DataStorage::SettingKey::Type::String);
  }
  // Nothing is stored that the key lists do not name: one integrity entry per key.
  EXPECT_EQ(f.tables().hashValues.size(), keys);
  // Integrity entries are stored under hashed names, so the known keys are hashed the same way
  // before comparing. The two sound keys may be in this set although they are not stored; the size
  // check above covers the count.
  std::set<std::string> known;
  for (const auto& k : PlayerStats::AllSaveKeys()) known.insert(ObfuscatedFile::HashedHashKey(k.key));
  for (const auto& k : DataStorage::SettingKeys()) known.insert(ObfuscatedFile::HashedHashKey(k.key));
  for (const auto& [k, v] : f.tables().hashValues.entries()) EXPECT_TRUE(known.count(k)) << k;
}

}  // namespace

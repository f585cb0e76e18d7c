/*
 * Runs the player's progress through purchases, experience, currencies, slots, chests and reloads,
 * with expected numbers worked out from the fixture's small upgrade tables. The progress is
 * static: the fixture initialises it from a file in a temporary folder, calls change it in memory,
 * and a save followed by a reload shows what survives. Side effects are watched through a
 * recording games service and through callbacks added by the tests. The last tests build single
 * level counters directly on the same kind of file, to check their limits without the purchase
 * logic.
 */
#include <climits>
#include <string>
#include <vector>

#include "progress/GameData.h"
#include "progress/LevelUpItem.h"
#include "progress/ProgressFixture.h"
#include "services/GamesService.h"

namespace {

// Stands in for the games service and keeps events in the order sent. It records even when
// signedIn is false, so an empty list then proves that the sender checked the sign-in state.
// Achievements and scores are ignored.
struct RecordingService : GamesService {
  bool signedIn = true;
  std::vector<std::pair<std::string, std::uint32_t>> events;
  bool IsSignedIn() const override { return signedIn; }
  void SubmitEvent(std::string_view id, std::uint32_t count) override { events.emplace_back(std::string(id), count); }
  void UnlockAchievement(std::string_view) override {}
  void ReportScore(std::string_view, int) override {}
};

class PlayerStatsTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    GamesService::SetCurrent(&service);
  }
  void TearDown() override {
    // The service is a member of this fixture, so the global pointer is cleared before the object
    // is destroyed.
    GamesService::SetCurrent(nullptr);
    ProgressTest::TearDown();
  }
  RecordingService service;
};

TEST_F(PlayerStatsTest, NewGameDefaults) {
  EXPECT_EQ(PlayerStats::PlayerGold(), 0);
  // A new game fills the five slots with missions 0 to 4, and the current mission starts at the
  // last of these.
  EXPECT_EQ(PlayerStats::CurrentMission(), 4);
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(PlayerStats::GetActiveMissionData(b).MissionIndex(), b);
    EXPECT_LE(PlayerStats::GetActiveMissionData(b).MissionAvailableTime(), DateTime::Now());
  }
  for (int c = 0; c < 4; ++c) EXPECT_EQ(PlayerStats::GetChestData(c).ChestType(), CHEST_EMPTY);
  EXPECT_EQ(PlayerStats::CurrentShuriken(), 0);
  EXPECT_EQ(PlayerStats::GetUnlockedShurikenCount(), 0);
  // The maximum level is the number of prices, three in the fixture's table, and the price at
  // level 0 is its first entry.
  EXPECT_EQ(PlayerStats::PlayerShurikenMaxLevel(), 3);
  EXPECT_EQ(PlayerStats::PlayerShurikenPrice(), 10);
}

// The fixture's thresholds are 0, 100 and 250. The level is the index of the highest threshold
// reached, so 249 is still level 1 and 250 is level 2. At the last level there is no next
// threshold, and the upper bound is reported as 0.
TEST_F(PlayerStatsTest, ExperienceLevelsFromThresholds) {
  struct Case {
    int xp, level, min, max;
  };
  for (const Case& c : {Case{0, 0, 0, 100}, Case{99, 0, 0, 100}, Case{100, 1, 100, 250}, Case{249, 1, 100, 250},
                        Case{250, 2, 250, 0}, Case{100000, 2, 250, 0}}) {
    SCOPED_TRACE(c.xp);
    // Experience carries over between cases, so each case adds the difference: going from 99 to
    // 100 adds 1.
    PlayerStats::ExperiencePointsIncrement(c.xp - PlayerStats::ExperiencePoints());
    EXPECT_EQ(PlayerStats::GetExperienceLevel(), c.level);
    EXPECT_EQ(PlayerStats::GetExperienceNextMin(), c.min);
    EXPECT_EQ(PlayerStats::GetExperienceNextMax(), c.max);
  }
}

TEST_F(PlayerStatsTest, OneThresholdKeepsLevelZeroAndAMissingTableDoesNotCrash) {
  WriteTable("ExperienceLevels", R"({"upgradePrices": [50]})");
  Reload();
  // The level is an index into the table, and a single threshold leaves only index 0. Even 5000
  // points, far above the 50, cannot raise it.
  PlayerStats::ExperiencePointsIncrement(5000);
  EXPECT_EQ(PlayerStats::GetExperienceLevel(), 0);
  EXPECT_EQ(PlayerStats::GetExperienceNextMax(), 0);
  std::filesystem::remove(assets / "Upgrades" / "ExperienceLevels.json");
  // Without this, the deleted table could still be served from the cache and the missing-file case
  // would not be tested.
  engine::Resources::ClearCache();
  Reload();
  EXPECT_EQ(PlayerStats::GetExperienceLevel(), 0);
  EXPECT_EQ(PlayerStats::GetExperienceNextMin(), 0);
  EXPECT_EQ(PlayerStats::GetExperienceNextMax(), 0);
}

TEST_F(PlayerStatsTest, BuyingUpgradesSpendsGoldUpToTheMaximum) {
  PlayerStats::PlayerGoldIncrement(9);
  EXPECT_FALSE(PlayerStats::PlayerShurikenLevelUp());  // 9 < 10: nothing changes
  EXPECT_EQ(PlayerStats::PlayerShurikenLevel(), 0);
  EXPECT_EQ(PlayerStats::PlayerGold(), 9);
  PlayerStats::PlayerGoldIncrement(1);
  int notified = 0;
  PlayerStats::OnCoinGemChanged.Add([&] { ++notified; });
  // The fixture's service has already recorded the two gold gains above; clearing leaves only what
  // the purchase sends. The callback is also added after them, so it counts the purchase alone.
  service.events.clear();
  EXPECT_TRUE(PlayerStats::PlayerShurikenLevelUp());  // price equal to the gold owned
  EXPECT_EQ(PlayerStats::PlayerGold(), 0);
  EXPECT_EQ(notified, 1);
  // Spending is reported as a sink event with the positive amount paid, not as a negative source.
  EXPECT_EQ(service.events, (std::vector<std::pair<std::string, std::uint32_t>>{{GameData::EVENT_GOLD_SINK, 10}}));
  EXPECT_EQ(PlayerStats::PlayerShurikenPrice(), 20);
  // Exactly the two remaining prices, 20 + 30, so reaching level 3 uses up all the gold.
  PlayerStats::PlayerGoldIncrement(50);
  EXPECT_TRUE(PlayerStats::PlayerShurikenLevelUp());
  EXPECT_TRUE(PlayerStats::PlayerShurikenLevelUp());
  EXPECT_EQ(PlayerStats::PlayerShurikenLevel(), 3);
  EXPECT_TRUE(PlayerStats::IsPlayerShurikenMaxLevel());
  EXPECT_EQ(PlayerStats::PlayerGold(), 0);
}

TEST_F(PlayerStatsTest, HaveAllUpgradesNeedsEveryOne) {
  // More than enough for all tables together (60 + 5 + 300 + 3 + 1 = 369), so a refused purchase
  // cannot be the reason for a missing level.
  PlayerStats::PlayerGoldIncrement(10000);
  for (int i = 0; i < 3; ++i) PlayerStats::PlayerShurikenLevelUp();
  PlayerStats::PlayerSlideLevelUp();
  PlayerStats::PlayerHealthLevelUp();
  PlayerStats::PlayerHealthLevelUp();
  PlayerStats::PickupMagnetLevelUp();
  PlayerStats::PickupMagnetLevelUp();
  // Shuriken, slide, health and magnet are at their maximum here; the single seeker level is what
  // still holds the result at false.
  EXPECT_FALSE(PlayerStats::HaveAllUpgrades());
  PlayerStats::PickupSeekerLevelUp();
  EXPECT_TRUE(PlayerStats::HaveAllUpgrades());
}

TEST_F(PlayerStatsTest, PickupTablesReachTheCallers) {
  const auto& magnet = PlayerStats::PickupMagnetUpgradableItem();
  // The item is optional, empty when its table could not be loaded, so it is asserted before the
  // fields are read through it.
  ASSERT_TRUE(magnet);
  EXPECT_EQ(magnet->minFreqDist, 10);
  EXPECT_EQ(magnet->maxFreqDist, 20);
  EXPECT_FLOAT_EQ(magnet->defaultSeconds, 3.5f);
  EXPECT_FLOAT_EQ(magnet->multiplierSeconds, 0.5f);
  ASSERT_TRUE(PlayerStats::PickupSeekerUpgradableItem());
  EXPECT_EQ(PlayerStats::PickupSeekerUpgradableItem()->minFreqDist, 30);
}

TEST_F(PlayerStatsTest, CurrencyEventsAndNotifications) {
  int notified = 0;
  PlayerStats::OnCoinGemChanged.Add([&] { ++notified; });
  // A change of zero still notifies, and is sent as a sink of 0: only amounts above zero count as
  // a source.
  PlayerStats::PlayerGoldIncrement(0);
  PlayerStats::PlayerGoldIncrement(25);
  PlayerStats::PlayerGemsIncrement(10);
  // The event count is unsigned, so the direction is carried by the event name and -20 goes out as
  // a gem sink of 20.
  PlayerStats::PlayerGemsIncrement(-20);
  EXPECT_EQ(notified, 4);
  EXPECT_EQ(PlayerStats::PlayerGems(), -10);  // no lower bound here: callers check first
  const std::vector<std::pair<std::string, std::uint32_t>> expected = {{GameData::EVENT_GOLD_SINK, 0},
                                                                       {GameData::EVENT_GOLD_SOURCE, 25},
                                                                       {GameData::EVENT_GEM_SOURCE, 10},
                                                                       {GameData::EVENT_GEM_SINK, 20}};
  EXPECT_EQ(service.events, expected);
  service.events.clear();
  service.signedIn = false;
  PlayerStats::PlayerGoldIncrement(5);
  EXPECT_TRUE(service.events.empty());  // signed out: nothing is sent
  // Counters change silently.
  PlayerStats::PlayerVideoAdsWatchedIncrement();
  PlayerStats::PlayerChestsOpeneedIncrement();
  // Four changes while signed in plus the 5 gold while signed out: callbacks do not depend on the
  // sign-in state. The two counters add nothing.
  EXPECT_EQ(notified, 5);
  EXPECT_EQ(PlayerStats::VideoAdsWatched(), 1);
  EXPECT_EQ(PlayerStats::ChestsOpeneed(), 1);
}

// The return value tells whether a new best was set, so equalling the best of 50 returns false
// just as 49 does.
TEST_F(PlayerStatsTest, EndlessBestNeedsAStrictlyBetterScore) {
  EXPECT_TRUE(PlayerStats::EndlessHighScoreSubmit(50));
  EXPECT_FALSE(PlayerStats::EndlessHighScoreSubmit(50));
  EXPECT_FALSE(PlayerStats::EndlessHighScoreSubmit(49));
  EXPECT_EQ(PlayerStats::EndlessHighScore(), 50);
}

// Reads and writes treat a bad index differently. Reading falls back to entry 0 and returns that
// same object, so a caller that modifies the result would change slot or chest 0. Writing through
// the Update methods stores nothing.
TEST_F(PlayerStatsTest, SlotAndChestIndexMapping) {
  PlayerStats::UpdateActiveMissionData(3, 77, DateTime(1000));
  EXPECT_EQ(PlayerStats::GetActiveMissionData(3).MissionIndex(), 77);
  EXPECT_EQ(&PlayerStats::GetActiveMissionData(7), &PlayerStats::GetActiveMissionData(0));
  EXPECT_EQ(&PlayerStats::GetActiveMissionData(-1), &PlayerStats::GetActiveMissionData(0));
  PlayerStats::UpdateActiveMissionData(7, 99, DateTime(1000));
  for (int b = 0; b < 5; ++b) EXPECT_NE(PlayerStats::GetActiveMissionData(b).MissionIndex(), 99);

  int chestNotes = 0;
  PlayerStats::OnChestChanged.Add([&] { ++chestNotes; });
  EXPECT_EQ(&PlayerStats::GetChestData(4), &PlayerStats::GetChestData(0));
  PlayerStats::UpdateChestData(5, CHEST_LEVEL_2, true);
  // The update for chest 5 is dropped, yet the callback still runs, so listeners cannot take a
  // call as proof that a chest changed.
  EXPECT_EQ(chestNotes, 1);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(PlayerStats::GetChestData(c).ChestType(), CHEST_EMPTY);
  PlayerStats::StartChestTimer(-1);
  EXPECT_EQ(chestNotes, 2);

  struct Case {
    ChestAwardType type;
    int wait;
  };
  for (const Case& c :
       {Case{CHEST_TUTORIAL, 1}, Case{CHEST_LEVEL_1, 10}, Case{CHEST_LEVEL_2, 30}, Case{CHEST_EMPTY, 30}}) {
    PlayerStats::UpdateChestData(2, c.type, false);
    EXPECT_EQ(PlayerStats::GetChestData(2).ChestType(), c.type);
    EXPECT_EQ(PlayerStats::GetChestData(2).WaitTimeInMinutes(), c.wait);
    EXPECT_FALSE(PlayerStats::GetChestData(2).TimerOn());
  }
  const DateTime now = *DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
  // The clock is held at 12:00:00 so that the ready time can be compared exactly: a ten-minute
  // chest gives 12:10:00. The override is global and has to be lifted again, or later tests would
  // run at this time.
  DateTime::SetNowOverride(now);
  PlayerStats::UpdateChestData(1, CHEST_LEVEL_1, false);
  PlayerStats::StartChestTimer(1);
  DateTime::SetNowOverride(std::nullopt);
  EXPECT_TRUE(PlayerStats::GetChestData(1).TimerOn());
  EXPECT_EQ(PlayerStats::GetChestData(1).ChestAvailableTime(), now.AddMinutes(10));
}

// Levels outside 1 to 9 have no achievement. Answering true for them keeps callers from trying to
// report one.
TEST_F(PlayerStatsTest, AchievementsOutsideOneToNineCountAsReported) {
  EXPECT_TRUE(PlayerStats::HasAchievementForLevel(0));
  EXPECT_TRUE(PlayerStats::HasAchievementForLevel(10));
  EXPECT_FALSE(PlayerStats::HasAchievementForLevel(1));
  PlayerStats::SetAchievementForLevel(9);
  PlayerStats::SetAchievementForLevel(10);
  SaveAndReload();
  EXPECT_TRUE(PlayerStats::HasAchievementForLevel(9));
  EXPECT_FALSE(PlayerStats::HasAchievementForLevel(8));
  // SaveAndReload has replaced the file object, so this reads what was written to disk: one
  // integer per level, with the level number at the end of the key.
  EXPECT_EQ(file->GetInt("achievementlevel9", 0), 1);
}

TEST_F(PlayerStatsTest, EverythingSurvivesASaveAndReload) {
  PlayerStats::PlayerGoldIncrement(500);
  PlayerStats::PlayerGemsIncrement(12);
  PlayerStats::PlayerHealthLevelUp();
  PlayerStats::ExperiencePointsIncrement(120);
  PlayerStats::SetCurrentMission(8);
  const DateTime later = *DateTime::FromCivil(2030, 1, 2, 3, 4, 5);
  PlayerStats::UpdateActiveMissionData(2, 8, later);
  PlayerStats::UpdateChestData(3, CHEST_TUTORIAL, true);
  // The chest is returned by reference, so setting the time on it changes the record that is saved
  // later.
  PlayerStats::GetChestData(3).SetChestAvailableTime(later);
  PlayerStats::SetCurrentShuriken(4);
  PlayerStats::UnlockNewShuriken(4);
  // Unlocking the same shuriken twice must leave one entry, as the comparison with {4} below
  // shows.
  PlayerStats::UnlockNewShuriken(4);
  PlayerStats::SetMissionsThisVersion(2);
  SaveAndReload();
  // 500 gold minus 100 for the first health level. The level is now 1, so the next price is the
  // table's second entry, 200.
  EXPECT_EQ(PlayerStats::PlayerGold(), 400);
  EXPECT_EQ(PlayerStats::PlayerGems(), 12);
  EXPECT_EQ(PlayerStats::PlayerHealthLevel(), 1);
  EXPECT_EQ(PlayerStats::PlayerHealthPrice(), 200);
  EXPECT_EQ(PlayerStats::GetExperienceLevel(), 1);
  EXPECT_EQ(PlayerStats::CurrentMission(), 8);
  EXPECT_EQ(PlayerStats::GetActiveMissionData(2).MissionIndex(), 8);
  EXPECT_EQ(PlayerStats::GetActiveMissionData(2).MissionAvailableTime(), later);
  EXPECT_EQ(PlayerStats::GetChestData(3).ChestType(), CHEST_TUTORIAL);
  EXPECT_TRUE(PlayerStats::GetChestData(3).TimerOn());
  EXPECT_EQ(PlayerStats::GetChestData(3).WaitTimeInMinutes(), 1);
  EXPECT_EQ(PlayerStats::GetChestData(3).ChestAvailableTime(), later);
  EXPECT_EQ(PlayerStats::CurrentShuriken(), 4);
  EXPECT_EQ(PlayerStats::GetUnlockedShurikens(), std::vector<int>{4});
  EXPECT_EQ(PlayerStats::MissionsThisVersion(), 2);
  // Saving the same progress again changes nothing on disk.
  const int writes = file->writeCount();
  PlayerStats::Save(*file);
  EXPECT_TRUE(file->Save());
  EXPECT_EQ(file->writeCount(), writes);
}

TEST_F(PlayerStatsTest, StoredUpgradeLevelAboveTheTableIsLowered) {
  // The table has three prices, so a stored 9 must load as 3; a higher level would have no price
  // to look up.
  file->SetInt("playerShurikenLevel_Key", 9);
  ASSERT_TRUE(file->Save());
  Reload();
  EXPECT_EQ(PlayerStats::PlayerShurikenLevel(), 3);
}

TEST_F(PlayerStatsTest, MissingUpgradeAssetMakesAPlainCounter) {
  std::filesystem::remove(assets / "Upgrades" / "SlidePowerup.json");
  // The array replaces the expected object, so the table is handled like a missing one. WriteTable
  // also clears the cache, which makes the removal of the slide table take effect; it therefore
  // has to come after the removal.
  WriteTable("HealthPowerup", R"([1, 2, 3])");  // not an upgrade table
  Reload();
  EXPECT_EQ(PlayerStats::PlayerSlideMaxLevel(), INT_MAX);
  EXPECT_EQ(PlayerStats::PlayerSlidePrice(), 0);
  EXPECT_EQ(PlayerStats::PlayerHealthMaxLevel(), INT_MAX);
}

class LevelUpItemTest : public ProgressTest {};

TEST_F(LevelUpItemTest, WithoutAnAssetItIsACounter) {
  // Without a table there is no upper limit and nothing to charge, so the maximum is INT_MAX and
  // the price is 0.
  LevelUpItem counter(*file, "c", 0, std::nullopt);
  EXPECT_EQ(counter.MaxLevel(), INT_MAX);
  EXPECT_EQ(counter.CurrentPrice(), 0);
  EXPECT_FALSE(counter.UpgradableItemData());
}

TEST_F(LevelUpItemTest, ThreePricesThreeLevelsThenStops) {
  UpgradableItem item;
  item.upgradePrices = std::vector<int>{7, 8, 9};
  LevelUpItem up(*file, "u", 0, item);
  // The current level is the index of the next price: level 0 costs 7, level 1 costs 8. Level 3 is
  // past the last entry and is the maximum.
  EXPECT_EQ(up.CurrentPrice(), 7);
  up.LevelUp(1);
  EXPECT_EQ(up.CurrentPrice(), 8);
  up.LevelUp(1);
  up.LevelUp(1);
  EXPECT_EQ(up.Level(), 3);
  EXPECT_TRUE(up.IsMaxLevel());
  up.LevelUp(1);
  EXPECT_EQ(up.Level(), 3);
  // Adding the step first and limiting afterwards would compute 3 + INT_MAX, which overflows a
  // signed int.
  up.LevelUp(INT_MAX);  // no overflow on a huge step
  EXPECT_EQ(up.Level(), 3);
}

TEST_F(LevelUpItemTest, StoredNineWithFivePricesLoadsAsFive) {
  file->SetInt("u", 9);
  UpgradableItem item;
  item.upgradePrices = std::vector<int>{1, 2, 3, 4, 5};
  // The limit is applied while loading, in the constructor, so no later LevelUp call is needed to
  // bring 9 down to 5.
  LevelUpItem up(*file, "u", 0, item);
  EXPECT_EQ(up.Level(), 5);
  EXPECT_TRUE(up.IsMaxLevel());
}

}  // namespace

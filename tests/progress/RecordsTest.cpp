/*
 * Checks how single save records load, store and tolerate bad text, then the chest timers, run
 * state, reward choice and callbacks around them. Several records are built directly on the
 * fixture's file under a short key prefix, which isolates their parsing; the chest and health
 * tests go through PlayerStats, whose static state the helper classes read. Time is pinned with an
 * override and random draws with fixed seeds, so results are repeatable. The override is global
 * and each test that sets it also clears it.
 */
#include "engine/core/Random.h"
#include "progress/ActiveMissionData.h"
#include "progress/ChestManager.h"
#include "progress/GameData.h"
#include "progress/Notification.h"
#include "progress/PlayerMissionData.h"
#include "progress/ProgressFixture.h"
#include "progress/ShurikenSaveData.h"

namespace {

class RecordsTest : public ProgressTest {};

TEST_F(RecordsTest, ShurikenListDropsBadPiecesAndRepeats) {
  file->SetString("s_list", "3,1,3,x7,,2");
  file->SetInt("s_cur", 5);
  ShurikenSaveData data(*file, "s", 0);
  // The first occurrence sets the order: 3 and 1 are kept, the second 3, "x7" and the empty piece
  // are dropped, then 2 follows. Saving writes the cleaned list back.
  EXPECT_EQ(data.UnlockedShurikens(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(data.ShurikenID(), 5);  // independent of the list
  data.Save(*file);
  EXPECT_EQ(file->GetString("s_list", ""), "3,1,2");

  struct Case {
    const char* text;
    std::vector<int> ids;
  };
  // A piece counts only if all of it is an int. "1 " fails on its trailing space, 99999999999 does
  // not fit, and "0x10" is not cut down to 0. Negative numbers are accepted.
  for (const Case& c : {Case{"", {}}, Case{",,,", {}}, Case{"-4,0", {-4, 0}}, Case{"1 ,2", {2}},
                        Case{"99999999999,6", {6}}, Case{"0x10,8", {8}}})
    EXPECT_EQ(ShurikenSaveData::ParseList(c.text), c.ids) << c.text;
  EXPECT_EQ(ShurikenSaveData::JoinList({}), "");
}

TEST_F(RecordsTest, EmptyShurikenListIsSavedAsEmptyText) {
  ShurikenSaveData data(*file, "s", 3);
  data.SetShurikenID(4);
  data.Save(*file);
  ASSERT_TRUE(file->Save());
  std::string list = "unset";
  EXPECT_EQ(file->InspectString("s_list", list), ObfuscatedFile::Integrity::Absent);  // equals the default read
  // The empty text is returned instead of the fallback "x" although the inspection above finds no
  // stored entry, so the two calls answer different questions.
  EXPECT_EQ(file->GetString("s_list", "x"), "");
  EXPECT_EQ(file->GetInt("s_cur", 0), 4);
}

TEST_F(RecordsTest, SlotTimeReloadsToTheSecondAndBadTextIsThePresent) {
  const DateTime t = *DateTime::FromCivil(2027, 3, 4, 5, 6, 7);
  {
    ActiveMissionData slot(*file, "m", 2, DateTime::Now());
    // 0.75 s would round up to second 8; reloading gives second 7, so the fraction is cut off.
    slot.SetMissionAvailableTime(t.AddSeconds(0.75));  // fractions of a second are lost
    slot.Save(*file);
  }
  // The default passed here is DateTime(), so the expected time can only have come from the file.
  EXPECT_EQ(ActiveMissionData(*file, "m", 0, DateTime()).MissionAvailableTime(), t);
  const DateTime now = *DateTime::FromCivil(2026, 1, 1, 0, 0, 0);
  DateTime::SetNowOverride(now);
  file->SetString("bad_time", "not a time");
  EXPECT_EQ(ActiveMissionData(*file, "bad", 0, DateTime()).MissionAvailableTime(), now);
  // With no stored text the present is used as well, not the default passed to the constructor.
  EXPECT_EQ(ActiveMissionData(*file, "empty", 0, DateTime()).MissionAvailableTime(), now);
  DateTime::SetNowOverride(std::nullopt);
}

TEST_F(RecordsTest, ChestTimersAndFreeSlots) {
  const DateTime now = *DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
  DateTime::SetNowOverride(now);
  EXPECT_TRUE(ChestManager::ChestSlotAvailable());
  EXPECT_EQ(ChestManager::ChestTimersOn(), 0);
  for (int i = 0; i < 4; ++i) PlayerStats::UpdateChestData(i, CHEST_LEVEL_1, false);
  EXPECT_FALSE(ChestManager::ChestSlotAvailable());
  PlayerStats::StartChestTimer(0);
  EXPECT_EQ(ChestManager::ChestTimersOn(), 1);
  // The ten-minute chest started at 12:00:00, so it is 12:09:50 now. At exactly 12:10:00 it is
  // ready and drops out of the count, although nothing has switched its timer off.
  DateTime::SetNowOverride(now.AddMinutes(10).AddSeconds(-10));  // 10 s left still counts
  EXPECT_EQ(ChestManager::ChestTimersOn(), 1);
  DateTime::SetNowOverride(now.AddMinutes(10));  // ready: no longer running
  EXPECT_EQ(ChestManager::ChestTimersOn(), 0);
  PlayerStats::UpdateChestData(2, CHEST_EMPTY, false);
  EXPECT_TRUE(ChestManager::ChestSlotAvailable());
  DateTime::SetNowOverride(std::nullopt);
}

TEST_F(RecordsTest, ChestWithLostTimeAndTimerOnIsReadyAtOnce) {
  // The keys count chests from 1, so "chest1" is the chest at index 0. No ready time is stored;
  // the chest must then count as finished, or its timer would block the player.
  file->SetInt("chest1_timerOn", 1);
  file->SetInt("chest1_type", CHEST_LEVEL_2);
  ASSERT_TRUE(file->Save());
  Reload();
  EXPECT_TRUE(PlayerStats::GetChestData(0).TimerOn());
  EXPECT_EQ(ChestManager::ChestTimersOn(), 0);
}

TEST_F(RecordsTest, RunHeartsAndGold) {
  PlayerMissionData::ResetHealth();
  // A run starts with one heart more than the health level: 1 at level 0 and 3 at level 2.
  EXPECT_EQ(PlayerMissionData::Health(), 1);  // health level 0
  PlayerMissionData::PlayerDamaged(false);
  EXPECT_EQ(PlayerMissionData::Health(), 0);
  PlayerMissionData::PlayerDamaged(false);
  EXPECT_EQ(PlayerMissionData::Health(), 0);
  PlayerStats::PlayerGoldIncrement(1000);
  PlayerStats::PlayerHealthLevelUp();
  PlayerStats::PlayerHealthLevelUp();
  PlayerMissionData::ResetHealth();
  EXPECT_EQ(PlayerMissionData::Health(), 3);
  // Passing true takes all remaining hearts at once, here 3; false takes one and stops at 0.
  PlayerMissionData::PlayerDamaged(true);
  EXPECT_EQ(PlayerMissionData::Health(), 0);

  PlayerMissionData::SetGold(9);
  PlayerMissionData::ResetGoldCount();
  EXPECT_EQ(PlayerMissionData::Gold(), 0);
  PlayerMissionData::CollectGold(1);
  PlayerMissionData::CollectGold(1);
  EXPECT_EQ(PlayerMissionData::Gold(), 2);
}

TEST(GameData, ChestRewardTable) {
  struct Case {
    int draw;
    CHEST_REWARD reward;
  };
  // The cases sit on the edges of the draw ranges: 11 is the last shuriken and 12 the first
  // GEMS_1, 36 the last COINS_500 and 37 the first COINS_10.
  for (const Case& c : {Case{0, SHURIKEN_1}, Case{11, SHURIKEN_1}, Case{12, GEMS_1}, Case{17, GEMS_1},
                        Case{18, GEMS_10}, Case{21, COINS_50}, Case{33, COINS_500}, Case{36, COINS_500},
                        Case{37, COINS_10}, Case{59, COINS_10}, Case{60, COINS_10}})
    EXPECT_EQ(GameData::RewardForDraw(c.draw), c.reward) << c.draw;
  EXPECT_EQ(ChestRewardName(COINS_50), "COINS_50");
  EXPECT_STREQ(GameData::AchievementForLevel(9), GameData::ACHIEVEMENT_LEVEL9);
  EXPECT_EQ(GameData::AchievementForLevel(0), nullptr);
}

TEST_F(RecordsTest, ChestRewardIsAShurikenUntilTwoAreOwned) {
  PlayerStats::UnlockNewShuriken(0);
  // With one shuriken owned the reward does not depend on the draw, so all 49 seeds must agree.
  // With two owned, the same seeds must give something else at least once.
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    engine::Random::InitState(seed);
    EXPECT_EQ(GameData::GetChestReward(), SHURIKEN_1);
  }
  PlayerStats::UnlockNewShuriken(3);
  bool other = false;
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    engine::Random::InitState(seed);
    other |= GameData::GetChestReward() != SHURIKEN_1;
  }
  EXPECT_TRUE(other);
}

TEST(Notification, AddedTwiceCalledTwiceAndRemoveTakesOne) {
  Notification n;
  int calls = 0;
  auto handler = [&] { ++calls; };
  // The handle identifies one registration, not the function: removing it leaves the second copy,
  // so the next call adds 1 and a repeated Remove returns false.
  const auto a = n.Add(handler);
  n.Add(handler);
  n();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(n.Remove(a));
  EXPECT_FALSE(n.Remove(a));
  n();
  EXPECT_EQ(calls, 3);
}

TEST(Notification, HandlersMayRemoveThemselvesAndOthersDuringACall) {
  Notification n;
  std::vector<int> order;
  Notification::Handle second = 0;
  Notification::Handle first = n.Add([&] {
    order.push_back(1);
    // The handler uses its captures after removing itself, so it has to stay alive until it
    // returns. Both handles are captured by reference because they are assigned only after Add
    // returns.
    n.Remove(first);
    n.Remove(second);
    n.Add([&] { order.push_back(4); });  // joins from the next call on
  });
  second = n.Add([&] { order.push_back(2); });
  n.Add([&] { order.push_back(3); });
  n();
  // The second handler was removed before its turn and must be skipped in the same call. The next
  // call runs the remaining 3 and the newly joined 4.
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  n();
  EXPECT_EQ(order, (std::vector<int>{1, 3, 3, 4}));
}

}  // namespace

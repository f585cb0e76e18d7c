// What a finished run pays, through the real scene's GameManager: experience and level-ups, the
// chest of a won mission, the next mission in the slot, the level achievement, and opening
// chests with the weighted draw, the shuriken fallback and the gem price by time left.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/LevelManager.h"
#include "player/ShurikenManager.h"
#include "progress/ChestManager.h"
#include "progress/GameData.h"
#include "progress/PlayerMissionData.h"
#include "services/SocialManager.h"
#include "storage/DateTime.h"
#include "support/SceneFixture.h"
#include "ui/FailedPanel.h"
#include "ui/MainPanel.h"
#include "ui/WinPanel.h"

namespace {

// Checks what winning, losing and opening chests pay by changing the player's saved values and
// mission records, calling the game manager's own entry points and reading the player's state and
// panels afterwards. The clock is held at one instant, so waiting times and chest prices can be
// compared exactly. A mission record has to be edited before the win, because the win takes the
// record as the current mission. Player progress carries over between the cases of one test, so
// each case sets what it depends on or reads the difference.
class RewardsTest : public testsupport::SceneFixture {
 protected:
  // The clock is fixed before the scene loads, so times taken during loading agree with kNow as
  // well.
  void SetUp() override {
    DateTime::SetNowOverride(kNow);
    LoadScene();
  }
  // The override outlives the fixture object, so it is cleared here to keep the fixed time out of
  // later tests.
  void TearDown() override {
    DateTime::SetNowOverride(std::nullopt);
    SceneFixture::TearDown();
  }

  /// Wins the story mission at catalogue index `index` from slot `slot` and lets the win
  /// sequence's game-time wait pass.
  void WinMission(int index, int slot = 0) {
    // A catalogue index is not a position in the mission vector; this call translates one into the
    // other.
    const int record = gm->missionList.GetMissionAtIndex(index);
    gm->missionButtonIndex = slot;
    LevelManager::missionIndex = index;
    gm->m_currentMissionData = gm->missionList.missions[static_cast<size_t>(record)];
    // The wait counts game time, so a scale of 0 left by a panel would keep it from passing during
    // the 90 frames below.
    engine::Time::timeScale = 1.0f;
    gm->GameOverWon();
    for (int i = 0; i < 90; ++i) Frame();
  }
  // Points can only be added, so the difference is passed in, and it may be negative: going from
  // 450 to 250 adds -200.
  void SetExperience(int points) { PlayerStats::ExperiencePointsIncrement(points - PlayerStats::ExperiencePoints()); }
  void FillChestSlots() {
    for (int i = 0; i < PlayerStats::NumberOfChestSlots; ++i) PlayerStats::UpdateChestData(i, CHEST_LEVEL_1, false);
  }
  // Returns a reference into the mission list, so an edit made through it is what the following
  // win pays. The index must exist in the catalogue.
  MissionData& Record(int index) {
    return gm->missionList.missions[static_cast<size_t>(gm->missionList.GetMissionAtIndex(index))];
  }

  static inline const DateTime kNow = *DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
};

TEST_F(RewardsTest, ChestKindFollowsTheCatalogueIndexAndThePlayersLevel) {
  struct Case {
    int missionIndex;
    int experience;  // before the win
    ChestAwardType expected;
  };
  // Levels: 100 experience is level 1, 250 level 2.
  const Case cases[] = {{2, 0, CHEST_TUTORIAL}, {3, 300, CHEST_TUTORIAL}, {4, 100, CHEST_LEVEL_1},
                        {4, 0, CHEST_LEVEL_1},  {4, 250, CHEST_LEVEL_2},  {7, 700, CHEST_LEVEL_2}};
  for (const Case& c : cases) {
    // Every slot is emptied first, because the win of the case before has filled slot 1.
    for (int i = 0; i < PlayerStats::NumberOfChestSlots; ++i) PlayerStats::UpdateChestData(i, CHEST_EMPTY, false);
    PlayerStats::UpdateChestData(0, CHEST_LEVEL_2, false);  // the first free slot is 1
    // With no experience paid, the player's level during the win is the one the table sets.
    Record(c.missionIndex).experience = 0.0f;
    SetExperience(c.experience);
    WinMission(c.missionIndex);
    EXPECT_EQ(PlayerStats::GetChestData(1).ChestType(), c.expected)
        << "index " << c.missionIndex << ", xp " << c.experience;
    EXPECT_FALSE(PlayerStats::GetChestData(1).TimerOn());
    EXPECT_EQ(PlayerStats::GetChestData(2).ChestType(), CHEST_EMPTY);
    EXPECT_EQ(WinPanel::instance->chestText->text(), "1");
  }
  // Relies on the last case of the table having left a level 2 chest in slot 1.
  EXPECT_EQ(PlayerStats::GetChestData(1).WaitTimeInMinutes(), 30) << "a level-2 chest waits 30 minutes";
}

// Full chest slots must block the chest alone: experience is still paid and the mission slot still
// moves on.
TEST_F(RewardsTest, AWinWithEveryChestSlotFullPaysExperienceAndTheNextMissionButNoChest) {
  FillChestSlots();
  Record(4).experience = 40.0f;
  const int currentBefore = PlayerStats::CurrentMission();
  WinMission(4, 3);
  EXPECT_EQ(PlayerStats::ExperiencePoints(), 40);
  for (int i = 0; i < PlayerStats::NumberOfChestSlots; ++i)
    EXPECT_EQ(PlayerStats::GetChestData(i).ChestType(), CHEST_LEVEL_1);
  EXPECT_EQ(WinPanel::instance->chestText->text(), "0");
  // Slot 3 now holds the next catalogue mission, locked for its unlock time.
  EXPECT_EQ(PlayerStats::CurrentMission(), currentBefore + 1);
  const ActiveMissionData& slot = PlayerStats::GetActiveMissionData(3);
  EXPECT_EQ(slot.MissionIndex(), currentBefore + 1);
  // The waiting time comes from the mission that moves into the slot, not from the one just won.
  const double minutes = Record(currentBefore + 1).unlockTimeMinutes;
  EXPECT_EQ(slot.MissionAvailableTime().Ticks(), kNow.AddMinutes(minutes).Ticks());
}

TEST_F(RewardsTest, ExperienceIsTruncatedAndTheWinScreenShowsIt) {
  // The fraction tells truncating from rounding: 12.9 has to give 12, not 13.
  Record(4).experience = 12.9f;
  WinMission(4);
  EXPECT_EQ(PlayerStats::ExperiencePoints(), 12);
  EXPECT_EQ(WinPanel::instance->xpSummary->text(), "12");
}

TEST_F(RewardsTest, ALevelUpPaysTenGemsAndReportsOnlyTheCurrentLevelsAchievement) {
  // Achievements are marked only for a signed-in player, as the signed-out test below shows.
  SocialManager::SignIn();
  ASSERT_TRUE(SocialManager::IsSignedIn());
  struct Case {
    int startExperience;
    float gained;
    int level;
    bool leveled;
  };
  // 2 -> 3, then 3 -> 3 (no level-up), then 3 -> 5 skipping 4.
  const Case cases[] = {{250, 200.0f, 3, true}, {450, 10.0f, 3, false}, {460, 560.0f, 5, true}};
  for (const Case& c : cases) {
    SetExperience(c.startExperience);
    Record(4).experience = c.gained;
    const int gems = PlayerStats::PlayerGems();
    WinMission(4);
    EXPECT_EQ(PlayerStats::GetExperienceLevel(), c.level);
    EXPECT_EQ(PlayerStats::PlayerGems() - gems, c.leveled ? GameData::LEVEL_UP_GEM_REWARD : 0);
    EXPECT_EQ(WinPanel::instance->didLevelUp, c.leveled);
    EXPECT_TRUE(PlayerStats::HasAchievementForLevel(c.level));
  }
  EXPECT_FALSE(PlayerStats::HasAchievementForLevel(4)) << "a skipped level is not reported";
  // Level 2 was set directly and never reached through a win, so nothing has reported it.
  EXPECT_FALSE(PlayerStats::HasAchievementForLevel(2));
}

TEST_F(RewardsTest, SignedOutNoAchievementIsMarked) {
  SocialManager::SignOut();
  // The same climb from 250 to 450 as in the test above, so being signed out is the only
  // difference.
  SetExperience(250);
  Record(4).experience = 200.0f;
  WinMission(4);
  EXPECT_EQ(PlayerStats::GetExperienceLevel(), 3);
  EXPECT_FALSE(PlayerStats::HasAchievementForLevel(3));
}

// An unstarted chest is priced by its full wait: 30 minutes / 5 = 6 gems for level 2. A running
// one uses the time left: 12.5 / 5 = 2.5 becomes 3, and 25.01 / 5 = 5.002 becomes 6. Time already
// past costs 0, not a negative price.
TEST_F(RewardsTest, ChestPriceIsTheMinutesLeftOverFiveRoundedUp) {
  struct Case {
    ChestAwardType kind;
    bool timerOn;
    double minutesLeft;
    int price;
  };
  const Case cases[] = {{CHEST_LEVEL_2, false, 0, 6},    {CHEST_LEVEL_1, false, 0, 2},  {CHEST_TUTORIAL, false, 0, 1},
                        {CHEST_LEVEL_2, true, 12.5, 3},  {CHEST_LEVEL_2, true, 0.2, 1}, {CHEST_LEVEL_2, true, 25.0, 5},
                        {CHEST_LEVEL_2, true, 25.01, 6}, {CHEST_LEVEL_1, true, -3.0, 0}};
  for (const Case& c : cases) {
    PlayerStats::UpdateChestData(2, c.kind, false);
    if (c.timerOn) {
      // The timer is started so that the chest counts as running, and its end is then moved to
      // leave the minutes of the case.
      PlayerStats::StartChestTimer(2);
      PlayerStats::GetChestData(2).SetChestAvailableTime(kNow.AddMinutes(c.minutesLeft));
    }
    EXPECT_EQ(ChestManager::OpenCost(2), c.price) << c.kind << " timer " << c.timerOn << " left " << c.minutesLeft;
  }
}

TEST_F(RewardsTest, OpeningAChestEmptiesTheSlotAndPaysTheDrawOrTheGemFallback) {
  // Fewer than two designs owned: always a new shuriken.
  ASSERT_LT(PlayerStats::GetUnlockedShurikenCount(), 2);
  PlayerStats::UpdateChestData(1, CHEST_LEVEL_1, false);
  const int opened = PlayerStats::ChestsOpeneed();
  const int owned = PlayerStats::GetUnlockedShurikenCount();
  gm->OpenChestButton(1, 0);
  EXPECT_EQ(gm->lastChestReward, SHURIKEN_1);
  EXPECT_GE(gm->lastChestShuriken, 0);
  EXPECT_EQ(PlayerStats::GetUnlockedShurikenCount(), owned + 1);
  EXPECT_EQ(PlayerStats::GetChestData(1).ChestType(), CHEST_EMPTY);
  EXPECT_EQ(PlayerStats::ChestsOpeneed(), opened + 1);
  EXPECT_EQ(PanelStack(), std::vector<std::string>{"OpenChestPanel"});

  // Every design owned: a draw below 12 pays one gem instead and is reported as GEMS_1.
  for (const ShurikenData& s : ShurikenManager::shurikenList().shurikens) ShurikenManager::UnlockNewShuriken(s.id);
  // -1 means no design is left to unlock, the condition that leads to the gem fallback.
  ASSERT_EQ(ShurikenManager::GetRandomShurikenID(), -1);
  int shurikenDraws = 0;
  // Looks for a seed whose first chest draw is a shuriken and stops at the first one, so the test
  // does not depend on one fixed seed.
  for (std::uint32_t seed = 1; seed < 200 && shurikenDraws == 0; ++seed) {
    engine::Random::InitState(seed);
    if (GameData::GetChestReward() != SHURIKEN_1) continue;
    // The look-ahead used up the draw, so the generator is seeded again and the chest opened below
    // gets the same result.
    engine::Random::InitState(seed);
    ++shurikenDraws;
    PlayerStats::UpdateChestData(0, CHEST_TUTORIAL, false);
    const int gems = PlayerStats::PlayerGems();
    const int gold = PlayerStats::PlayerGold();
    gm->OpenChestButton(0, 0);
    EXPECT_EQ(gm->lastChestReward, GEMS_1);
    EXPECT_EQ(gm->lastChestShuriken, -1);
    EXPECT_EQ(PlayerStats::PlayerGems(), gems + 1);
    EXPECT_EQ(PlayerStats::PlayerGold(), gold);
  }
  EXPECT_EQ(shurikenDraws, 1) << "no seed drew a shuriken";
}

TEST_F(RewardsTest, OpeningForGemsPaysThePriceOfThisMomentOrOpensTheStore) {
  PlayerStats::UpdateChestData(3, CHEST_LEVEL_2, false);
  // Brings the player to exactly 5 gems, one short of the 6 that an unstarted level 2 chest costs.
  PlayerStats::PlayerGemsIncrement(5 - PlayerStats::PlayerGems());
  gm->HideAllPanels();
  gm->PushUIPanel(gm->mainPanel);
  gm->OpenAskGemsToOpenChestPanel(3);
  EXPECT_EQ(PanelStack().back(), "AskGemsToOpenChestPanel");
  gm->UseGemToOpenChest();  // 6 gems asked, 5 owned
  EXPECT_EQ(PlayerStats::PlayerGems(), 5);
  EXPECT_EQ(PlayerStats::GetChestData(3).ChestType(), CHEST_LEVEL_2);
  EXPECT_EQ(PanelStack().back(), "StorePanel");

  // Started 3 minutes ago: 27 minutes left, 6 gems; one gem more and it opens.
  PlayerStats::StartChestTimer(3);
  // 27 / 5 = 5.4 rounds up to 6, the same price as before the timer started.
  PlayerStats::GetChestData(3).SetChestAvailableTime(kNow.AddMinutes(27));
  PlayerStats::PlayerGemsIncrement(1);
  gm->OpenAskGemsToOpenChestPanel(3);
  gm->UseGemToOpenChest();
  // Paying 6 of 6 gems leaves none, but the chest itself may hold gems. This draw is not seeded,
  // so the expected sum is worked out from the reward that came.
  EXPECT_EQ(PlayerStats::PlayerGems(), 0 + (gm->lastChestReward == GEMS_1    ? 1
                                            : gm->lastChestReward == GEMS_10 ? 10
                                                                             : 0));
  EXPECT_EQ(PlayerStats::GetChestData(3).ChestType(), CHEST_EMPTY);
}

TEST_F(RewardsTest, ALostRunKeepsItsGoldButPaysNothingElse) {
  gm->m_currentMissionData = Record(4);
  LevelManager::missionIndex = 4;
  // Clears gold left from earlier, so the 37 pieces collected next are all this run has to bank.
  PlayerMissionData::ResetGoldCount();
  for (int i = 0; i < 37; ++i) PlayerMissionData::CollectGold(1);
  const int gold = PlayerStats::PlayerGold();
  const int current = PlayerStats::CurrentMission();
  // Declining to continue is what ends the run and moves its gold to the player.
  LevelManager::NoContinue();
  EXPECT_EQ(PlayerStats::PlayerGold(), gold + 37);
  EXPECT_EQ(PlayerStats::ExperiencePoints(), 0);
  EXPECT_EQ(PlayerStats::CurrentMission(), current);
  for (int i = 0; i < PlayerStats::NumberOfChestSlots; ++i)
    EXPECT_EQ(PlayerStats::GetChestData(i).ChestType(), CHEST_EMPTY);
  EXPECT_TRUE(gm->failedPanel->gameObject().activeSelf());
}

}  // namespace

// The player's lasting progress while the game runs: currencies, upgrades, experience, the
// endless best, mission and chest slots, shurikens, reported achievements and counters.
// Loaded once from the save file and written back at every save point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "progress/ActiveMissionData.h"
#include "progress/ChestAwardType.h"
#include "progress/ChestData.h"
#include "progress/Notification.h"
#include "progress/UpgradableItem.h"
#include "storage/DateTime.h"
#include "storage/SaveFile.h"

class LevelUpItem;

/// All static; game thread only. Every operation needs Init first (one used before is a
/// programmer error: it is logged and served from empty, unsaved progress).
class PlayerStats {
 public:
  /// After every change of gold or gems.
  static Notification OnCoinGemChanged;
  /// After every change of a chest slot.
  static Notification OnChestChanged;

  /// Builds every record from the file; the upgrade tables come from "Upgrades/...".
  static void Init(SaveFile& saveFile);
  /// Writes every record into the file (memory only; the file's own Save writes to disk).
  static void Save(SaveFile& saveFile);
  static bool initialized();
  /// Drops every record and handler (tests).
  static void Shutdown();

  /// One save key of the progress and how its value is stored, for the save inspector.
  struct SaveKey {
    std::string key;
    enum class Type { Int, String } type;
    /// What the records read when the key is missing or fails its check (strings: empty;
    /// an empty time reads as the present moment).
    int defaultInt = 0;
  };
  /// Every key the records read and write, in save order.
  static std::vector<SaveKey> AllSaveKeys();

  // Currencies and counters.
  static int PlayerGold();
  /// Adds `amount` (negative spends; callers check the balance), notifies, and reports the
  /// gold source (positive) or sink (absolute value; 0 counts as spent) event.
  static void PlayerGoldIncrement(int amount);
  static int PlayerGems();
  static void PlayerGemsIncrement(int amount);
  static int VideoAdsWatched();
  static void PlayerVideoAdsWatchedIncrement();
  static int ChestsOpeneed();
  static void PlayerChestsOpeneedIncrement();

  // Upgrades. Buying returns false and changes nothing when the gold does not cover the price.
  static int PlayerShurikenLevel();
  static bool PlayerShurikenLevelUp();
  static int PlayerShurikenPrice();
  static bool IsPlayerShurikenMaxLevel();
  static int PlayerShurikenMaxLevel();
  static int PlayerSlideLevel();
  static bool PlayerSlideLevelUp();
  static int PlayerSlidePrice();
  static bool IsPlayerSlideMaxLevel();
  static int PlayerSlideMaxLevel();
  static int PlayerHealthLevel();
  static bool PlayerHealthLevelUp();
  static int PlayerHealthPrice();
  static bool IsPlayerHealthMaxLevel();
  static int PlayerHealthMaxLevel();
  static int PickupMagnetLevel();
  static bool PickupMagnetLevelUp();
  static int PickupMagnetPrice();
  static bool IsPickupMagnetMaxLevel();
  static int PickupMagnetMaxLevel();
  static const std::optional<UpgradableItem>& PickupMagnetUpgradableItem();
  static int PickupSeekerLevel();
  static bool PickupSeekerLevelUp();
  static int PickupSeekerPrice();
  static bool IsPickupSeekerMaxLevel();
  static int PickupSeekerMaxLevel();
  static const std::optional<UpgradableItem>& PickupSeekerUpgradableItem();
  /// Every upgrade at its maximum.
  static bool HaveAllUpgrades();

  // Experience. Level 0 is the start; the highest level is the number of thresholds - 1.
  static int ExperiencePoints();
  static void ExperiencePointsIncrement(int amount);
  static int GetExperienceLevel();
  /// The threshold of the current level.
  static int GetExperienceNextMin();
  /// The threshold of the next level; 0 at the highest level.
  static int GetExperienceNextMax();

  // Endless mode.
  static int EndlessHighScore();
  /// Stores `score` and returns true only when it beats the best (a tie is not a new best).
  static bool EndlessHighScoreSubmit(int score);

  // Mission slots: button index 0..4.
  static int CurrentMission();
  static void SetCurrentMission(int index);
  /// Button 1..4 → slots 2..5; any other index → slot 1.
  static ActiveMissionData& GetActiveMissionData(int buttonIndex);
  /// Button 0..4 only; other indices change nothing.
  static void UpdateActiveMissionData(int buttonIndex, int missionIndex, DateTime availableTime);

  // Chest slots: chest index 0..3.
  /// Chest 1..3 → chests 2..4; any other index → chest 1.
  static ChestData& GetChestData(int chestIndex);
  /// Sets type, wait (by type) and timer flag of chest 0..3, then notifies (in every case).
  static void UpdateChestData(int chestIndex, ChestAwardType chestAwardType, bool timerOn);
  /// Starts chest 0..3's timer from the present local time, then notifies (in every case).
  static void StartChestTimer(int chestIndex);
  /// The wait in minutes of a chest type.
  static int ChestWaitMinutes(ChestAwardType type);

  // Shurikens.
  static int CurrentShuriken();
  static void SetCurrentShuriken(int id);
  static void UnlockNewShuriken(int id);
  /// The live list, in unlock order.
  static std::vector<int>& GetUnlockedShurikens();
  static int GetUnlockedShurikenCount();

  // Level achievements (levels 1..9; any other level counts as reported).
  static bool HasAchievementForLevel(int level);
  static void SetAchievementForLevel(int level);

  // Rating counter.
  static int MissionsThisVersion();
  static void SetMissionsThisVersion(int count);

  static constexpr int NumberOfMissionSlots = 5;
  static constexpr int NumberOfChestSlots = 4;

 private:
  static bool BuyLevel(LevelUpItem& item);
};

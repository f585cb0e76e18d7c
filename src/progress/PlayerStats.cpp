/*
 * Holds the player's saved progress in one Records object and gives static access to it. Init
 * builds the records from a save file, the accessors reach them through R(), Save writes them out,
 * and Shutdown drops them without saving. Changes to gold, gems and chest slots made by the
 * methods here are stored first and announced afterwards through the two notifications, so
 * handlers read the new state. The save keys appear both in Records and in AllSaveKeys, and the
 * two must agree.
 */
#include "progress/PlayerStats.h"

#include <array>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "progress/AchievementsSubmitted.h"
#include "progress/CurrentMission.h"
#include "progress/GameData.h"
#include "progress/HighScoreItem.h"
#include "progress/LevelUpItem.h"
#include "progress/MissionsThisVersion.h"
#include "progress/ShurikenSaveData.h"
#include "services/ZADidoruDoroDaridu.h"
#include "storage/ObfuscatedFile.h"

// Both lists live apart from the records: a new Init keeps the registered handlers, and only
// Shutdown clears them.
Notification PlayerStats::OnCoinGemChanged;
Notification PlayerStats::OnChestChanged;

namespace {

// The position in the array is the slot index. These are key stems, to which AllSaveKeys adds
// "_index" and "_time"; changing one would cut existing saves off from their slot.
const char* const kMissionKeys[] = {"activemission1_key", "activemission2_key", "activemission3_key",
                                    "activemission4_key", "activemission5_key"};
const char* const kChestKeys[] = {"chest1", "chest2", "chest3", "chest4"};

// The progress in memory, built in one go from a save file. Items that take std::nullopt have no
// price table, so they act as plain counters with INT_MAX as their limit; the five upgrades take
// prices and maximum from their assets.
struct Records {
  // The third argument of a saved item is its starting value. In a new save the five slots start
  // with missions 0 to 4, the current mission is 4, and the four chest slots are empty.
  explicit Records(SaveFile& f)
      : m_PlayerGold(f, "Gold_Key", 0, std::nullopt),
        m_PlayerGems(f, "Gems_Key", 0, std::nullopt),
        m_VideoAdsWatched(f, "VideoAd_Key", 0, std::nullopt),
        m_ChestsOpened(f, "ChestsOpened_Key", 0, std::nullopt),
        m_PlayerShurikenLevel(f, "playerShurikenLevel_Key", 0, UpgradableItem::Load("Upgrades/ShurikenPowerup")),
        m_PlayerSlideLevel(f, "playerSlideLevel_Key", 0, UpgradableItem::Load("Upgrades/SlidePowerup")),
        m_PlayerHealthLevel(f, "playerHealthLevel_Key", 0, UpgradableItem::Load("Upgrades/HealthPowerup")),
        m_PickupMagnetLevel(f, "pickupMagnetLevel_Key", 0, UpgradableItem::Load("Upgrades/MagnetPickup")),
        m_PickupSeekerLevel(f, "pickupSeekerLevel_Key", 0, UpgradableItem::Load("Upgrades/SeekerPickup")),
        m_EndlessHighScore(f, "endlessHighScore_Key", 0),
        m_ExperiencePoints(f, "experienceLevel_Key", 0),
        m_ExperienceData(UpgradableItem::Load("Upgrades/ExperienceLevels")),
        m_currentMission(f, "currentmission_key", 4),
        m_activeMissions{ActiveMissionData(f, kMissionKeys[0], 0, DateTime::Now()),
                         ActiveMissionData(f, kMissionKeys[1], 1, DateTime::Now()),
                         ActiveMissionData(f, kMissionKeys[2], 2, DateTime::Now()),
                         ActiveMissionData(f, kMissionKeys[3], 3, DateTime::Now()),
                         ActiveMissionData(f, kMissionKeys[4], 4, DateTime::Now())},
        m_chests{ChestData(f, kChestKeys[0], CHEST_EMPTY, DateTime::Now()),
                 ChestData(f, kChestKeys[1], CHEST_EMPTY, DateTime::Now()),
                 ChestData(f, kChestKeys[2], CHEST_EMPTY, DateTime::Now()),
                 ChestData(f, kChestKeys[3], CHEST_EMPTY, DateTime::Now())},
        m_shuriken(f, "shuriken", 0),
        m_achievements(f, "achievement"),
        m_missionsThisVersion(f, "missionsThisVersion", 0) {
    // The tests run from the outside in, because each one dereferences what the one before it
    // checked. The constructor only logs and goes on; Thresholds() then returns an empty list,
    // which GetExperienceLevel answers with 0.
    if (!m_ExperienceData || !m_ExperienceData->upgradePrices || m_ExperienceData->upgradePrices->empty())
      engine::Log::DataError("Upgrades/ExperienceLevels", "upgradePrices",
                             "the experience table needs at least one threshold; the player stays at level 0");
  }

  LevelUpItem m_PlayerGold, m_PlayerGems, m_VideoAdsWatched, m_ChestsOpened;
  LevelUpItem m_PlayerShurikenLevel, m_PlayerSlideLevel, m_PlayerHealthLevel, m_PickupMagnetLevel, m_PickupSeekerLevel;
  HighScoreItem m_EndlessHighScore, m_ExperiencePoints;
  // Thresholds from a data asset, not progress, so Save leaves them out.
  std::optional<UpgradableItem> m_ExperienceData;
  ::CurrentMission m_currentMission;
  std::array<ActiveMissionData, 5> m_activeMissions;
  std::array<ChestData, 4> m_chests;
  ShurikenSaveData m_shuriken;
  AchievementsSubmitted m_achievements;
  ::MissionsThisVersion m_missionsThisVersion;
};

// Sole owner of the progress. It is null until Init or the first call of R(), and again after
// Shutdown. References handed out by the accessors point into this object and become invalid when
// Init or Shutdown replaces or frees it.
std::unique_ptr<Records> g_records;

// The accessors go through here instead of using g_records directly, so that a call before Init
// finds an object and not a null pointer. A later Init replaces this fallback with loaded
// progress.
Records& R() {
  if (!g_records) {
    // Misuse: keep going on empty progress that is never written anywhere.
    engine::Log::Error("PlayerStats used before Init; progress is not loaded and will not be saved");
    // Static, so it is created once, and another fallback after a Shutdown builds on the same
    // object.
    static ObfuscatedFile memoryOnly("unsaved", {});
    g_records = std::make_unique<Records>(memoryOnly);
  }
  return *g_records;
}

// Returns a reference, so the empty case needs a static vector that outlives the call. A non-empty
// result belongs to the records and must not be kept across Init or Shutdown.
const std::vector<int>& Thresholds() {
  static const std::vector<int> kNone;
  const auto& data = R().m_ExperienceData;
  return data && data->upgradePrices ? *data->upgradePrices : kNone;
}

// The sign of `amount` picks the event, and the size is sent without it: 50 goes to `source` as
// 50, -50 to `sink` as 50. Widening to long long before negating matters for INT_MIN, whose
// positive value does not fit in an int.
void ReportCurrency(int amount, const char* source, const char* sink) {
  if (amount > 0)
    ZADidoruDoroDaridu::SubmitEvent(source, static_cast<std::uint32_t>(amount));
  else
    ZADidoruDoroDaridu::SubmitEvent(sink, static_cast<std::uint32_t>(-static_cast<long long>(amount)));
}

}  // namespace

// The new records are complete before the old ones are freed. Calling it again discards changes
// that were not saved.
void PlayerStats::Init(SaveFile& saveFile) { g_records = std::make_unique<Records>(saveFile); }

bool PlayerStats::initialized() { return g_records != nullptr; }

// Writes nothing, so Save has to come first if the progress is to be kept. Clearing the lists
// drops the handlers, so none of them is called in a later session.
void PlayerStats::Shutdown() {
  g_records.reset();
  OnCoinGemChanged.Clear();
  OnChestChanged.Clear();
}

// Each item writes itself under the key it was built with, and `f` need not be the file that was
// given to Init. A new saved member of Records needs a line here as well, or its changes are lost
// at the next load.
void PlayerStats::Save(SaveFile& f) {
  Records& r = R();
  r.m_PlayerGold.Save(f);
  r.m_PlayerGems.Save(f);
  r.m_VideoAdsWatched.Save(f);
  r.m_ChestsOpened.Save(f);
  r.m_PlayerShurikenLevel.Save(f);
  r.m_PlayerSlideLevel.Save(f);
  r.m_PlayerHealthLevel.Save(f);
  r.m_PickupMagnetLevel.Save(f);
  r.m_PickupSeekerLevel.Save(f);
  r.m_EndlessHighScore.Save(f);
  r.m_ExperiencePoints.Save(f);
  for (const auto& m : r.m_activeMissions) m.Save(f);
  r.m_currentMission.Save(f);
  for (const auto& c : r.m_chests) c.Save(f);
  r.m_shuriken.Save(f);
  r.m_achievements.Save(f);
  r.m_missionsThisVersion.Save(f);
}

// Lists the keys by hand, with the type of each and, where one is given, its starting number.
// Nothing ties this list to Records, so a key added, renamed or given another default there must
// be changed here too.
std::vector<PlayerStats::SaveKey> PlayerStats::AllSaveKeys() {
  using T = SaveKey::Type;
  std::vector<SaveKey> keys;
  for (const char* k : {"Gold_Key", "Gems_Key", "VideoAd_Key", "ChestsOpened_Key", "playerShurikenLevel_Key",
                        "playerSlideLevel_Key", "playerHealthLevel_Key", "pickupMagnetLevel_Key",
                        "pickupSeekerLevel_Key", "endlessHighScore_Key", "experienceLevel_Key"})
    keys.push_back({k, T::Int});
  for (int n = 0; n < NumberOfMissionSlots; ++n) {
    // `n` repeats the starting mission index that Records gives to slot n.
    keys.push_back({std::string(kMissionKeys[n]) + "_index", T::Int, n});
    keys.push_back({std::string(kMissionKeys[n]) + "_time", T::String});
  }
  keys.push_back({"currentmission_key", T::Int, 4});
  for (const char* k : kChestKeys) {
    keys.push_back({std::string(k) + "_time", T::String});
    keys.push_back({std::string(k) + "_type", T::Int});
    keys.push_back({std::string(k) + "_waitTime", T::Int});
    keys.push_back({std::string(k) + "_timerOn", T::Int});
  }
  keys.push_back({"shuriken_cur", T::Int});
  keys.push_back({"shuriken_list", T::String});
  // Gives "achievementlevel1" to "achievementlevel9", the same range that HasAchievementForLevel
  // accepts.
  for (int n = 1; n <= 9; ++n) keys.push_back({"achievementlevel" + std::to_string(n), T::Int});
  keys.push_back({"missionsThisVersion", T::Int});
  return keys;
}

// ---- currencies and counters ----

int PlayerStats::PlayerGold() { return R().m_PlayerGold.Level(); }

// A negative `amount` spends. The total is not held at 0 here, so a caller that spends checks the
// balance first, as BuyLevel does. The new total is stored before the handlers run, since they may
// read it back.
void PlayerStats::PlayerGoldIncrement(int amount) {
  LevelUpItem& gold = R().m_PlayerGold;
  gold.SetLevel(gold.Level() + amount);
  OnCoinGemChanged();
  ReportCurrency(amount, GameData::EVENT_GOLD_SOURCE, GameData::EVENT_GOLD_SINK);
}

int PlayerStats::PlayerGems() { return R().m_PlayerGems.Level(); }

// Works as PlayerGoldIncrement does and calls the same notification, so a handler cannot tell from
// the call which currency changed.
void PlayerStats::PlayerGemsIncrement(int amount) {
  LevelUpItem& gems = R().m_PlayerGems;
  gems.SetLevel(gems.Level() + amount);
  OnCoinGemChanged();
  ReportCurrency(amount, GameData::EVENT_GEM_SOURCE, GameData::EVENT_GEM_SINK);
}

int PlayerStats::VideoAdsWatched() { return R().m_VideoAdsWatched.Level(); }
// Goes through SetLevel like the currencies, but calls no notification.
void PlayerStats::PlayerVideoAdsWatchedIncrement() { R().m_VideoAdsWatched.SetLevel(VideoAdsWatched() + 1); }
int PlayerStats::ChestsOpeneed() { return R().m_ChestsOpened.Level(); }
void PlayerStats::PlayerChestsOpeneedIncrement() { R().m_ChestsOpened.SetLevel(ChestsOpeneed() + 1); }

// ---- upgrades ----

bool PlayerStats::BuyLevel(LevelUpItem& item) {
  // The price is read before LevelUp, which moves CurrentPrice on to the next step. With 150 gold
  // and a price of 100, the level rises by one and 50 gold remain. The level goes up before the
  // gold is taken, so handlers of OnCoinGemChanged already see the new level and price.
  const int price = item.CurrentPrice();
  // Gold equal to the price is enough; on failure nothing has changed and no handler is called.
  if (PlayerGold() < price) return false;
  item.LevelUp(1);
  PlayerGoldIncrement(-price);
  return true;
}

int PlayerStats::PlayerShurikenLevel() { return R().m_PlayerShurikenLevel.Level(); }
bool PlayerStats::PlayerShurikenLevelUp() { return BuyLevel(R().m_PlayerShurikenLevel); }
int PlayerStats::PlayerShurikenPrice() { return R().m_PlayerShurikenLevel.CurrentPrice(); }
bool PlayerStats::IsPlayerShurikenMaxLevel() { return R().m_PlayerShurikenLevel.IsMaxLevel(); }
int PlayerStats::PlayerShurikenMaxLevel() { return R().m_PlayerShurikenLevel.MaxLevel(); }

int PlayerStats::PlayerSlideLevel() { return R().m_PlayerSlideLevel.Level(); }
bool PlayerStats::PlayerSlideLevelUp() { return BuyLevel(R().m_PlayerSlideLevel); }
int PlayerStats::PlayerSlidePrice() { return R().m_PlayerSlideLevel.CurrentPrice(); }
bool PlayerStats::IsPlayerSlideMaxLevel() { return R().m_PlayerSlideLevel.IsMaxLevel(); }
int PlayerStats::PlayerSlideMaxLevel() { return R().m_PlayerSlideLevel.MaxLevel(); }

int PlayerStats::PlayerHealthLevel() { return R().m_PlayerHealthLevel.Level(); }
bool PlayerStats::PlayerHealthLevelUp() { return BuyLevel(R().m_PlayerHealthLevel); }
int PlayerStats::PlayerHealthPrice() { return R().m_PlayerHealthLevel.CurrentPrice(); }
bool PlayerStats::IsPlayerHealthMaxLevel() { return R().m_PlayerHealthLevel.IsMaxLevel(); }
int PlayerStats::PlayerHealthMaxLevel() { return R().m_PlayerHealthLevel.MaxLevel(); }

int PlayerStats::PickupMagnetLevel() { return R().m_PickupMagnetLevel.Level(); }
bool PlayerStats::PickupMagnetLevelUp() { return BuyLevel(R().m_PickupMagnetLevel); }
int PlayerStats::PickupMagnetPrice() { return R().m_PickupMagnetLevel.CurrentPrice(); }
bool PlayerStats::IsPickupMagnetMaxLevel() { return R().m_PickupMagnetLevel.IsMaxLevel(); }
int PlayerStats::PickupMagnetMaxLevel() { return R().m_PickupMagnetLevel.MaxLevel(); }
const std::optional<UpgradableItem>& PlayerStats::PickupMagnetUpgradableItem() {
  return R().m_PickupMagnetLevel.UpgradableItemData();
}

int PlayerStats::PickupSeekerLevel() { return R().m_PickupSeekerLevel.Level(); }
bool PlayerStats::PickupSeekerLevelUp() { return BuyLevel(R().m_PickupSeekerLevel); }
int PlayerStats::PickupSeekerPrice() { return R().m_PickupSeekerLevel.CurrentPrice(); }
bool PlayerStats::IsPickupSeekerMaxLevel() { return R().m_PickupSeekerLevel.IsMaxLevel(); }
int PlayerStats::PickupSeekerMaxLevel() { return R().m_PickupSeekerLevel.MaxLevel(); }
const std::optional<UpgradableItem>& PlayerStats::PickupSeekerUpgradableItem() {
  return R().m_PickupSeekerLevel.UpgradableItemData();
}

// An upgrade without a price table has INT_MAX as its maximum, so a missing asset keeps this
// false.
bool PlayerStats::HaveAllUpgrades() {
  return IsPlayerShurikenMaxLevel() && IsPlayerSlideMaxLevel() && IsPlayerHealthMaxLevel() &&
         IsPickupMagnetMaxLevel() && IsPickupSeekerMaxLevel();
}

// ---- experience ----

int PlayerStats::ExperiencePoints() { return R().m_ExperiencePoints.HighScore(); }

// Only the points are stored. The level is worked out from them on each request, so there is no
// second value to keep in step.
void PlayerStats::ExperiencePointsIncrement(int amount) {
  R().m_ExperiencePoints.SetHighScore(ExperiencePoints() + amount);
}

// Finds the last threshold that the points have reached, which needs the table in ascending order.
// With {0, 100, 250}, 99 points give level 0, 100 give level 1, and 250 or more give level 2. The
// first entry is never compared, so the result is at least 0, and it never exceeds the last index.
int PlayerStats::GetExperienceLevel() {
  const std::vector<int>& t = Thresholds();
  if (t.empty()) return 0;
  const int xp = ExperiencePoints();
  const int n = static_cast<int>(t.size());
  for (int i = 1; i < n; ++i)
    if (xp < t[static_cast<size_t>(i)]) return i - 1;
  return n - 1;
}

// The threshold at which the current level began. The index is always valid, because
// GetExperienceLevel stays below the table size.
int PlayerStats::GetExperienceNextMin() {
  const std::vector<int>& t = Thresholds();
  return t.empty() ? 0 : t[static_cast<size_t>(GetExperienceLevel())];
}

// The threshold of the next level, or 0 when there is none. With {0, 100, 250}, 120 points give
// 250 here and 100 from GetExperienceNextMin; at 300 points this returns 0, so a progress bar must
// treat the last level separately.
int PlayerStats::GetExperienceNextMax() {
  const std::vector<int>& t = Thresholds();
  const size_t next = static_cast<size_t>(GetExperienceLevel()) + 1;
  return next < t.size() ? t[next] : 0;
}

// ---- endless ----

int PlayerStats::EndlessHighScore() { return R().m_EndlessHighScore.HighScore(); }

// True only for a new best; equalling the old one changes nothing and returns false.
bool PlayerStats::EndlessHighScoreSubmit(int score) {
  if (EndlessHighScore() >= score) return false;
  R().m_EndlessHighScore.SetHighScore(score);
  return true;
}

// ---- mission slots ----

int PlayerStats::CurrentMission() { return R().m_currentMission.MissionIndex(); }
void PlayerStats::SetCurrentMission(int index) { R().m_currentMission.SetMissionIndex(index); }

// An index outside 1..4 gives slot 0, so the reference is always valid. It refers to the stored
// slot, and writing through it changes the progress.
ActiveMissionData& PlayerStats::GetActiveMissionData(int buttonIndex) {
  auto& slots = R().m_activeMissions;
  return buttonIndex >= 1 && buttonIndex <= 4 ? slots[static_cast<size_t>(buttonIndex)] : slots[0];
}

void PlayerStats::UpdateActiveMissionData(int buttonIndex, int missionIndex, DateTime availableTime) {
  // Unlike GetActiveMissionData, a bad index is ignored here, so it cannot overwrite slot 0.
  if (buttonIndex < 0 || buttonIndex >= NumberOfMissionSlots) return;
  ActiveMissionData& slot = R().m_activeMissions[static_cast<size_t>(buttonIndex)];
  slot.SetMissionIndex(missionIndex);
  slot.SetMissionAvailableTime(availableTime);
}

// ---- chest slots ----

ChestData& PlayerStats::GetChestData(int chestIndex) {
  auto& chests = R().m_chests;
  // As with the mission slots, an index out of range reads slot 0, while the two updating methods
  // below skip it.
  return chestIndex >= 1 && chestIndex <= 3 ? chests[static_cast<size_t>(chestIndex)] : chests[0];
}

// Gives 1 minute for the tutorial chest, 10 for CHEST_LEVEL_1 and 30 for every other type,
// CHEST_EMPTY included.
int PlayerStats::ChestWaitMinutes(ChestAwardType type) {
  if (type == CHEST_TUTORIAL) return GameData::UNLOCK_CHEST_MINUTES_TUTORIAL;
  if (type == CHEST_LEVEL_1) return GameData::UNLOCK_CHEST_MINUTES_L1;
  return GameData::UNLOCK_CHEST_MINUTES;
}

// Stores the waiting time but not the moment the chest becomes available; StartChestTimer works
// that out later from the stored minutes. The notification is sent even when the index was out of
// range and nothing changed.
void PlayerStats::UpdateChestData(int chestIndex, ChestAwardType chestAwardType, bool timerOn) {
  if (chestIndex >= 0 && chestIndex < NumberOfChestSlots) {
    ChestData& chest = R().m_chests[static_cast<size_t>(chestIndex)];
    chest.SetChestType(chestAwardType);
    chest.SetWaitTimeInMinutes(ChestWaitMinutes(chestAwardType));
    chest.SetTimerOn(timerOn);
  }
  OnChestChanged();
}

// Needs the waiting time that UpdateChestData stored. Started at 12:00 with 30 minutes, the chest
// becomes available at 12:30. That time is set before the timer is switched on and before handlers
// run, so they never see a running timer with the old time.
void PlayerStats::StartChestTimer(int chestIndex) {
  if (chestIndex >= 0 && chestIndex < NumberOfChestSlots) {
    ChestData& chest = R().m_chests[static_cast<size_t>(chestIndex)];
    chest.SetChestAvailableTime(DateTime::Now().AddMinutes(chest.WaitTimeInMinutes()));
    chest.SetTimerOn(true);
  }
  OnChestChanged();
}

// ---- shurikens ----

int PlayerStats::CurrentShuriken() { return R().m_shuriken.ShurikenID(); }
void PlayerStats::SetCurrentShuriken(int id) { R().m_shuriken.SetShurikenID(id); }
void PlayerStats::UnlockNewShuriken(int id) { R().m_shuriken.AddUnlockedShuriken(id); }
// Returns the stored list itself, so a caller that edits it edits the progress, and
// GetUnlockedShurikenCount follows at once.
std::vector<int>& PlayerStats::GetUnlockedShurikens() { return R().m_shuriken.UnlockedShurikens(); }
int PlayerStats::GetUnlockedShurikenCount() { return static_cast<int>(GetUnlockedShurikens().size()); }

// ---- achievements and rating counter ----

bool PlayerStats::HasAchievementForLevel(int level) {
  // Levels outside 1..9 have no achievement and count as already held, so a caller looking for one
  // still to submit finds nothing to do. GameData::AchievementForLevel returns nullptr for the
  // same levels.
  if (level < 1 || level > 9) return true;
  return R().m_achievements.Level(level);
}

// Can only set the flag; nothing here clears it again.
void PlayerStats::SetAchievementForLevel(int level) { R().m_achievements.SetLevel(level, true); }

int PlayerStats::MissionsThisVersion() { return R().m_missionsThisVersion.MissionCount(); }
void PlayerStats::SetMissionsThisVersion(int count) { R().m_missionsThisVersion.SetMissionCount(count); }

/*
 * Looks up the achievement for a player level and draws chest rewards by passing a random number
 * through the cumulative limits in prizeRange.
 */
#include "progress/GameData.h"

#include "engine/core/Random.h"
#include "progress/PlayerStats.h"

const char* GameData::AchievementForLevel(int level) {
  static constexpr const char* kLevels[] = {ACHIEVEMENT_LEVEL1, ACHIEVEMENT_LEVEL2, ACHIEVEMENT_LEVEL3,
                                            ACHIEVEMENT_LEVEL4, ACHIEVEMENT_LEVEL5, ACHIEVEMENT_LEVEL6,
                                            ACHIEVEMENT_LEVEL7, ACHIEVEMENT_LEVEL8, ACHIEVEMENT_LEVEL9};
  return level >= 1 && level <= 9 ? kLevels[level - 1] : nullptr;
}

CHEST_REWARD GameData::GetChestReward() {
  if (PlayerStats::GetUnlockedShurikenCount() < 2) return SHURIKEN_1;
  return RewardForDraw(engine::Random::Range(0, prizeRange.back()));
}

CHEST_REWARD GameData::RewardForDraw(int draw) {
  // A draw of 20 passes the limits 12 and 18 and stops at 21, so index 2 is cast to the reward.
  for (size_t i = 0; i < prizeRange.size(); ++i)
    if (draw < prizeRange[i]) return static_cast<CHEST_REWARD>(i);
  return COINS_10;
}

// Game-wide constants (prices, amounts, waiting times, games-service identifiers) and the
// weighted table from which a chest's content is drawn.
#pragma once

#include <array>
#include <cstdint>

#include "progress/CHEST_REWARD.h"

class GameData {
 public:
  /// Exclusive, increasing upper limits of the draw ranges of the six chest rewards, in
  /// CHEST_REWARD order; the last one is the size of the draw.
  static constexpr std::array<std::int32_t, 6> prizeRange = {12, 18, 21, 33, 37, 60};

  static constexpr std::int32_t REPEAT_MISSIONS_AT = 200;
  static constexpr std::int32_t LEVEL_UP_GEM_REWARD = 10;
  static constexpr std::int32_t CONTINUE_COST_GEMS = 3;
  static constexpr std::int32_t UNLOCK_CHEST_MINUTES_TUTORIAL = 1;
  static constexpr std::int32_t UNLOCK_CHEST_MINUTES_L1 = 10;
  static constexpr std::int32_t UNLOCK_CHEST_MINUTES = 30;
  static constexpr std::int32_t BAG_OF_COINS_AMOUNT = 2000;
  static constexpr std::int32_t BAG_OF_COINS_COST = 20;
  static constexpr std::int32_t BARREL_OF_COINS_AMOUNT = 6000;
  static constexpr std::int32_t BARREL_OF_COINS_COST = 60;
  static constexpr std::int32_t TREASURE_OF_COINS_AMOUNT = 31500;
  static constexpr std::int32_t TREASURE_OF_COINS_COST = 315;
  static constexpr std::int32_t ASK_FOR_REVIEW_AFTER_MISSION = 4;
  static constexpr std::int32_t ASK_FOR_REVIEW_FREE_GEMS = 2;

  // Games-service identifiers (the local games service keys its records by these).
  static constexpr const char* LEADERBOARD_ID = "tobikage.leaderboard.endless_distance";
  static constexpr const char* ACHIEVEMENT_LEVEL1 = "tobikage.achievement.level_1";
  static constexpr const char* ACHIEVEMENT_LEVEL2 = "tobikage.achievement.level_2";
  static constexpr const char* ACHIEVEMENT_LEVEL3 = "tobikage.achievement.level_3";
  static constexpr const char* ACHIEVEMENT_LEVEL4 = "tobikage.achievement.level_4";
  static constexpr const char* ACHIEVEMENT_LEVEL5 = "tobikage.achievement.level_5";
  static constexpr const char* ACHIEVEMENT_LEVEL6 = "tobikage.achievement.level_6";
  static constexpr const char* ACHIEVEMENT_LEVEL7 = "tobikage.achievement.level_7";
  static constexpr const char* ACHIEVEMENT_LEVEL8 = "tobikage.achievement.level_8";
  static constexpr const char* ACHIEVEMENT_LEVEL9 = "tobikage.achievement.level_9";
  static constexpr const char* EVENT_GEM_SOURCE = "tobikage.event.gem_source";
  static constexpr const char* EVENT_GEM_SINK = "tobikage.event.gem_sink";
  static constexpr const char* EVENT_GOLD_SOURCE = "tobikage.event.gold_source";
  static constexpr const char* EVENT_GOLD_SINK = "tobikage.event.gold_sink";
  static constexpr const char* EVENT_MISSION_WON = "tobikage.event.mission_won";
  static constexpr const char* EVENT_MISSION_LOST = "tobikage.event.mission_lost";
  static constexpr const char* EVENT_MISSION_ENDLESS = "tobikage.event.mission_endless";
  static constexpr const char* EVENT_ENEMIES_KILLED = "tobikage.event.enemies_killed";
  static constexpr const char* EVENT_DISTANCE_RAN = "tobikage.event.distance_ran";
  static constexpr const char* EVENT_COLLECT_SHURIKEN = "tobikage.event.collect_shuriken";
  static constexpr const char* EVENT_OPENED_CHEST = "tobikage.event.opened_chest";
  static constexpr const char* EVENT_OPENED_CHEST_RURIRUD = "tobikage.event.opened_chest_gems";
  static constexpr const char* EVENT_CONTINUE_USED = "tobikage.event.continue_used";
  static constexpr const char* EVENT_VIDEO_WATCHED = "tobikage.event.video_watched";
  static constexpr const char* EVENT_UPGRADE_SHURIKEN = "tobikage.event.upgrade_shuriken";
  static constexpr const char* EVENT_UPGRADE_SLIDE = "tobikage.event.upgrade_slide";
  static constexpr const char* EVENT_UPGRADE_HEALTH = "tobikage.event.upgrade_health";
  static constexpr const char* EVENT_UPGRADE_SEEKER = "tobikage.event.upgrade_seeker";
  static constexpr const char* EVENT_UPGRADE_MAGNET = "tobikage.event.upgrade_magnet";
  static constexpr const char* EVENT_TUTORIAL_STEP_0 = "tobikage.event.tutorial_step_0";
  static constexpr const char* EVENT_TUTORIAL_STEP_0A = "tobikage.event.tutorial_step_0a";
  static constexpr const char* EVENT_TUTORIAL_STEP_1 = "tobikage.event.tutorial_step_1";
  static constexpr const char* EVENT_TUTORIAL_STEP_2 = "tobikage.event.tutorial_step_2";
  static constexpr const char* EVENT_TUTORIAL_STEP_3 = "tobikage.event.tutorial_step_3";

  /// The achievement for reaching player level 1..9; nullptr for any other level.
  static const char* AchievementForLevel(int level);

  /// Draws the content of a chest: SHURIKEN_1 while fewer than two shurikens are unlocked,
  /// otherwise a uniform draw of 0..59 from the engine's global generator through prizeRange.
  static CHEST_REWARD GetChestReward();
  /// The reward of one draw value (the table look-up of GetChestReward): the first range whose
  /// limit is above `draw`, COINS_10 when none is.
  static CHEST_REWARD RewardForDraw(int draw);
};

// Sends the game's custom analytics events ("ChestOpened", "MissionComplete",
// "ControlsSelected", "PlayerUpgrade", "VideoAdUnlock") with their exact parameter keys.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

/// The static operations build the parameters and send one event to AnalyticsService::Current();
/// they work whether or not the component exists. The first component made becomes `instance`
/// and, when no analytics service is installed, installs the local one (a file in the data
/// folder); a later one destroys its own object.
class AnalyticsManager : public engine::Component {
 public:
  static AnalyticsManager* instance;

  void Awake() override;
  void OnDestroy() override;

  /// "ChestOpened": "chest_type" (the reward's enumerator name, ChestRewardName), "shuriken_type"
  /// (the id won or -1), "gemCost" (0 when opened free).
  static void ChestOpened(std::string_view chestType, int shuriken, int gemCost);
  /// "MissionComplete": "mission" (the catalogue index as decimal text, "-1" for endless),
  /// "mission_type", "result", "distance", "coins", "enemy_killed", "locked".
  static void MissionComplete(int mission, const std::string& missionType, bool win, float distance, int coins,
                              int enemyKilled, int lockedMissionCount);
  /// "ControlsSelected": "selectedControl" ("SwipeLeft", "SwipeRight", "SwipeOnly").
  static void ControlsSelected(const std::string& controlType);
  /// "PlayerUpgrade": "type" ("Shuriken", "Slide", "Health", "Seeker", "Magnet").
  static void UpgradeEvent(const std::string& upgradeType);
  /// "VideoAdUnlock", without parameters.
  static void MissionUnlockedWithVideoAdEvent();
};

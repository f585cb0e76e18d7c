/*
 * Builds the parameters of the game's custom events and hands them to whichever analytics service
 * is current. The component only manages the local service's lifetime: Awake installs it if
 * nothing else is installed, and OnDestroy removes it. The static senders never touch the
 * instance.
 */
#include "services/AnalyticsManager.h"

#include <memory>

#include "engine/core/World.h"
#include "services/AnalyticsService.h"
#include "services/LocalAnalyticsService.h"
#include "services/LocalServiceFiles.h"

AnalyticsManager* AnalyticsManager::instance = nullptr;

namespace {
// Owns the local service, since the analytics slot keeps only a raw pointer.
std::unique_ptr<LocalAnalyticsService>& LocalService() {
  static std::unique_ptr<LocalAnalyticsService> service;
  return service;
}
}  // namespace

void AnalyticsManager::Awake() {
  if (instance) {
    world().Destroy(&gameObject());
    return;
  }
  instance = this;
  // A service installed earlier stays in place, and no local one is created.
  if (AnalyticsService::IsNull()) {
    LocalService() =
        std::make_unique<LocalAnalyticsService>(LocalServiceFiles::Folder() / LocalAnalyticsService::kFileName);
    AnalyticsService::SetCurrent(LocalService().get());
  }
}

void AnalyticsManager::OnDestroy() {
  // A duplicate destroyed by Awake also ends up here and must not tear down the first component's
  // service.
  if (instance != this) return;
  instance = nullptr;
  // Uninstalls before the reset below frees the object, so the slot never dangles. The address
  // comparison leaves a service that was installed later untouched.
  if (LocalService() && &AnalyticsService::Current() == LocalService().get()) AnalyticsService::SetCurrent(nullptr);
  LocalService().reset();
}

void AnalyticsManager::ChestOpened(std::string_view chestType, int shuriken, int gemCost) {
  AnalyticsService::Current().CustomEvent(
      "ChestOpened", {{"chest_type", std::string(chestType)}, {"shuriken_type", shuriken}, {"gemCost", gemCost}});
}

void AnalyticsManager::MissionComplete(int mission, const std::string& missionType, bool win, float distance, int coins,
                                       int enemyKilled, int lockedMissionCount) {
  // The mission index goes out as text, so -1 becomes "-1", and distance is widened because
  // AnalyticsValue holds double, not float.
  AnalyticsService::Current().CustomEvent("MissionComplete", {{"mission", std::to_string(mission)},
                                                              {"mission_type", missionType},
                                                              {"result", win},
                                                              {"distance", static_cast<double>(distance)},
                                                              {"coins", coins},
                                                              {"enemy_killed", enemyKilled},
                                                              {"locked", lockedMissionCount}});
}

void AnalyticsManager::ControlsSelected(const std::string& controlType) {
  AnalyticsService::Current().CustomEvent("ControlsSelected", {{"selectedControl", controlType}});
}

void AnalyticsManager::UpgradeEvent(const std::string& upgradeType) {
  AnalyticsService::Current().CustomEvent("PlayerUpgrade", {{"type", upgradeType}});
}

void AnalyticsManager::MissionUnlockedWithVideoAdEvent() {
  AnalyticsService::Current().CustomEvent("VideoAdUnlock", {});
}

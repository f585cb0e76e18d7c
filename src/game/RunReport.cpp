/*
 * Builds two JSON objects: one from the player's progress, the other from the mission's counters
 * and the panels reached through GameManager::instance. The outcome is not read from a stored
 * value but inferred from which panel is active, so Run describes the moment of the call. The
 * small helpers turn a missing widget into false, null or empty text, which lets the report be
 * built while parts of the HUD are absent.
 */
#include "game/RunReport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ChestReport.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "level/RunState.h"
#include "player/Ninja.h"
#include "player/ShurikenMeter.h"
#include "player/SlideMeter.h"
#include "progress/ChestData.h"
#include "progress/ChestManager.h"
#include "progress/MissionType.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "ui/EndlessFinishPanel.h"
#include "ui/FailedPanel.h"
#include "ui/GameOverOverlay.h"
#include "ui/GamePanel.h"
#include "ui/InGameLifeHeart.h"
#include "ui/LeaderboardPanel.h"
#include "ui/TextLayoutReport.h"
#include "ui/UpgradeScreenReport.h"
#include "ui/WinPanel.h"

namespace {
// Asks for activeInHierarchy, so a panel whose own flag is on still counts as hidden under an
// inactive parent; a null panel is hidden too.
bool Shows(const engine::Component* panel) { return panel && panel->gameObject().activeInHierarchy(); }

// A missing label and a blank one both give an empty string, so the report cannot tell them apart.
std::string TextOf(const engine::Text* label) { return label ? label->text() : std::string(); }

/// What the result screen on show says, by its fields' names.
nlohmann::json ScreenTexts(const GameManager& gm) {
  // The panels are tried in the same order as in Run, so the texts and "resultScreen" describe the
  // same panel even if two are active. The buttons use activeSelf, their own flag, since the panel
  // around them is already known to be on show.
  if (Shows(gm.winPanel))
    return {{"missionSummary", TextOf(gm.winPanel->missionSummary)},
            {"coinSummary", TextOf(gm.winPanel->coinSummary)},
            {"xpSummary", TextOf(gm.winPanel->xpSummary)},
            {"chestText", TextOf(gm.winPanel->chestText)},
            {"nextShown", gm.winPanel->nextButton && gm.winPanel->nextButton->activeSelf()},
            {"levelUpShown", gm.winPanel->levelUpButton && gm.winPanel->levelUpButton->activeSelf()}};
  if (Shows(gm.failedPanel))
    return {{"missionSummary", TextOf(gm.failedPanel->missionSummary)},
            {"coinSummary", TextOf(gm.failedPanel->coinSummary)},
            {"nextShown", gm.failedPanel->nextButton && gm.failedPanel->nextButton->activeSelf()}};
  if (Shows(gm.endlessPanel))
    return {{"bestScoreText", TextOf(gm.endlessPanel->bestScoreText)},
            {"endlessScoreText", TextOf(gm.endlessPanel->endlessScoreText)},
            {"coinSummary", TextOf(gm.endlessPanel->coinSummary)},
            {"nextShown", gm.endlessPanel->nextButton && gm.endlessPanel->nextButton->activeSelf()}};
  // With no result panel up, "screen" is an empty object and not null, so a reader can look up
  // keys in it directly.
  return nlohmann::json::object();
}

/// The HUD's hearts as drawn, left to right: "full", "empty", "hidden" (mid-blink); inactive
/// hearts are left out.
nlohmann::json HeartsDrawn(const GamePanel& hud) {
  nlohmann::json out = nlohmann::json::array();
  for (const InGameLifeHeart* heart : hud.hearts()) {
    // Skipped hearts leave no gap: with three hearts and the middle one inactive the array has two
    // entries, so an index here is not a heart's number.
    if (!heart->gameObject().activeSelf()) continue;
    // Visibility is tested before fullness, so a blinking heart reads "hidden" whether or not it
    // is full.
    out.push_back(!heart->IsImageShown() ? "hidden" : heart->IsHeartFull() ? "full" : "empty");
  }
  return out;
}

/// A meter's bar on the HUD: its fill, and whether it is on screen.
nlohmann::json MeterDrawn(const engine::Image* bar) {
  // Becomes JSON null, which keeps a missing bar distinct from an empty one with "fill" 0.
  if (!bar) return nullptr;
  return {{"fill", bar->fillAmount()}, {"shown", bar->gameObject().activeInHierarchy() && bar->enabled()}};
}

// There is no default label, so a compiler's switch warning can point out an enumerator added
// later; a value outside the listed ones leaves the switch and reads "CHEST_EMPTY".
const char* ChestKindName(ChestAwardType type) {
  switch (type) {
    case CHEST_EMPTY:
      return "CHEST_EMPTY";
    case CHEST_TUTORIAL:
      return "CHEST_TUTORIAL";
    case CHEST_LEVEL_1:
      return "CHEST_LEVEL_1";
    case CHEST_LEVEL_2:
      return "CHEST_LEVEL_2";
  }
  return "CHEST_EMPTY";
}
}  // namespace

nlohmann::json RunReport::Player() {
  // Tested before the first getter, so no slot or currency is read while progress is not yet
  // loaded.
  if (!PlayerStats::initialized()) return nlohmann::json::object();
  nlohmann::json slots = nlohmann::json::array();
  for (int i = 0; i < PlayerStats::NumberOfMissionSlots; ++i) {
    const ActiveMissionData& slot = PlayerStats::GetActiveMissionData(i);
    slots.push_back({{"missionIndex", slot.MissionIndex()}, {"availableTime", slot.MissionAvailableTime().ToString()}});
  }
  nlohmann::json chests = nlohmann::json::array();
  for (int i = 0; i < PlayerStats::NumberOfChestSlots; ++i) {
    const ChestData& chest = PlayerStats::GetChestData(i);
    // The entry's position in the array is the slot number. The cost is asked by that slot index,
    // while the other values come from the chest itself.
    chests.push_back({{"type", ChestKindName(chest.ChestType())},
                      {"timerOn", chest.TimerOn()},
                      {"waitMinutes", chest.WaitTimeInMinutes()},
                      {"openCost", ChestManager::OpenCost(i)}});
  }
  return {
      {"gold", PlayerStats::PlayerGold()},
      {"gems", PlayerStats::PlayerGems()},
      {"experience", PlayerStats::ExperiencePoints()},
      {"level", PlayerStats::GetExperienceLevel()},
      {"endlessHighScore", PlayerStats::EndlessHighScore()},
      {"currentMission", PlayerStats::CurrentMission()},
      {"chestsOpened", PlayerStats::ChestsOpeneed()},
      {"missionsThisVersion", PlayerStats::MissionsThisVersion()},
      {"missionSlots", slots},
      {"chests", chests},
      {"currentShuriken", PlayerStats::CurrentShuriken()},
      {"unlockedShurikens", PlayerStats::GetUnlockedShurikens()},
      {"upgradeLevels",
       {{"shuriken", PlayerStats::PlayerShurikenLevel()},
        {"slide", PlayerStats::PlayerSlideLevel()},
        {"health", PlayerStats::PlayerHealthLevel()},
        {"seeker", PlayerStats::PickupSeekerLevel()},
        {"magnet", PlayerStats::PickupMagnetLevel()}}},
  };
}

nlohmann::json RunReport::Run() {
  GameManager* gm = GameManager::instance;
  std::string outcome = "none";
  // Stays empty unless one of the result panels is up, so "running" and "continueOffered" come
  // with no screen name.
  std::string screen;
  if (gm) {
    // The first match wins: a result panel outranks a pending continue offer, which outranks
    // "running". If failedPanel is active while continueShowing() still holds, the outcome is
    // "lost". When nothing matches it stays "none", for example when the mission has ended but no
    // result panel is up yet. The comma joins two assignments into the one statement each unbraced
    // branch may hold.
    if (Shows(gm->winPanel))
      outcome = "won", screen = "WinPanel";
    else if (Shows(gm->failedPanel))
      outcome = "lost", screen = "FailedPanel";
    else if (Shows(gm->endlessPanel))
      outcome = "endless", screen = "EndlessFinishPanel";
    else if (gm->gamePanel && gm->gamePanel->continueShowing())
      outcome = "continueOffered";
    else if (LevelManager::instance && !LevelManager::MissionEnded() && Shows(gm->gamePanel))
      outcome = "running";
  }
  // These keys are present even without a GameManager; the ones added below are not, so readers
  // must allow for their absence.
  nlohmann::json r = {
      {"gold", PlayerMissionData::Gold()},
      {"hearts", PlayerMissionData::Health()},
      {"distance", LevelManager::GetTravelDistance()},
      {"scrolls", RunState::Scrolls()},
      {"crushedBridges", RunState::CrushedBridges()},
      {"soldiersKilled", RunState::SoldiersKilled()},
      {"shrines", RunState::Shrines()},
      {"continueUsed", LevelManager::ContinueUsed()},
      {"missionEnded", LevelManager::MissionEnded()},
      {"outcome", outcome},
      {"resultScreen", screen},
  };
  if (gm) {
    r["missionIndex"] = LevelManager::missionIndex;
    r["missionButtonIndex"] = gm->missionButtonIndex;
    r["missionType"] = std::string(MissionTypeName(gm->m_currentMissionData.missionType));
    r["goal"] = gm->m_currentMissionData.goal;
    // Left out when there is no HUD panel, unlike "continueOfferFrame" and "countdown", which keep
    // their keys and fall back to -1 and 0.
    if (gm->gamePanel) r["goalLine"] = gm->gamePanel->goalLine();
    r["screen"] = ScreenTexts(*gm);
    r["continueOfferFrame"] = gm->gamePanel ? gm->gamePanel->continueOfferFrame() : -1;
    r["countdown"] = gm->gamePanel ? gm->gamePanel->countdownShown() : 0;
    r["introCard"] = gm->gamePanel && gm->gamePanel->introShowing();
    if (gm->gamePanel) r["heartsDrawn"] = HeartsDrawn(*gm->gamePanel);
    // Without a LevelManager or a ninja the whole "meters" key is missing; a ninja lacking one
    // meter component gives null for that meter alone.
    if (const Ninja* ninja = LevelManager::instance ? LevelManager::instance->ninja : nullptr) {
      const auto* shurikens = ninja->GetComponent<ShurikenMeter>();
      const auto* slide = ninja->GetComponent<SlideMeter>();
      r["meters"] = {{"shuriken", MeterDrawn(shurikens ? shurikens->slider.get() : nullptr)},
                     {"slide", MeterDrawn(slide ? slide->slider.get() : nullptr)}};
    }
    r["resultShownFrame"] = gm->gameOverOverlay ? gm->gameOverOverlay->doneFrame() : -1;
    r["overlayAnimation"] = gm->gameOverOverlay ? gm->gameOverOverlay->ninjaAnimation() : std::string();
    // The key exists only while the leaderboard is on screen, so its absence does not mean that
    // the board has no rows.
    if (Shows(gm->leaderboardPanel)) r["leaderboardRows"] = gm->leaderboardPanel->rowsText();
    r["chestScreens"] = ChestReport::Screens(*gm);
    r["upgradeScreen"] = UpgradeScreenReport::Of(gm->upgradePanel);
    r["textLayout"] = TextLayoutReport::Of(gm->world());
  }
  return r;
}

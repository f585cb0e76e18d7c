/*
 * Starts a mission, stops and restarts its time, and turns its end into rewards and result panels.
 * MainMenuToShowIntro records the mission and hands it to LevelManager, whose end of run comes
 * back through GameOverWon or GameOverLost. A win is first noted in m_wonRun and paid by
 * DoGameOverWon after a short wait; if the player leaves earlier, SettleWonRun pays it instead.
 * Whichever comes first empties m_wonRun, so a win is paid once.
 */
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "player/Ninja.h"
#include "presentation/BackgroundManager.h"
#include "progress/DataStorage.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "services/HXGameVersion.h"
#include "services/HXInterstitialAds.h"
#include "services/MusicManager.h"
#include "services/SocialManager.h"
#include "storage/DateTime.h"
#include "ui/EndlessFinishPanel.h"
#include "ui/FailedPanel.h"
#include "ui/GameOverOverlay.h"
#include "ui/GamePanel.h"
#include "ui/InGamePausePanel.h"
#include "ui/LevelUpPanel.h"
#include "ui/MainPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/WinPanel.h"

// The run of a mission as screens see it: launching, pausing, leaving, and its end with the
// rewards it pays.

namespace {
// The rating question is asked once per version; until then finished runs are counted.
void CountMissionForReview() {
  // MainPanel's key is compared with the running version, so counting starts again after an
  // update. PayWin and the endless branch of GameOverLost call this; a lost story mission is not
  // counted.
  if (engine::Preferences::GetString(MainPanel::kReviewAskKey, "") != HXGameVersion::GAME_VERSION)
    PlayerStats::SetMissionsThisVersion(PlayerStats::MissionsThisVersion() + 1);
}
}  // namespace

// ---- missions and the in-game screens ----

void GameManager::MainMenuToShowIntro(int buttonIndex, const MissionData& missionData, int activeMissionIndex,
                                      int lockedCount) {
  // Must come first: a win still waiting would otherwise resume during the new mission, despawn
  // its objects and hide its panels.
  SettleWonRun();
  // Two different indexes: the button's slot, which later receives the next mission, and below it
  // the position in the mission catalogue.
  missionButtonIndex = buttonIndex;
  LevelManager::missionIndex = activeMissionIndex;
  LevelManager::lockedMissionCount = lockedCount;
  m_currentMissionData = missionData;
  HideAllPanels();
  SetBackground(missionData.missionType);
  // The run is reset and built before UISetup, so the game panel is set up against the new
  // mission.
  if (LevelManager::instance) LevelManager::instance->StartMission(missionData);
  PushUIPanel(gamePanel);
  if (gamePanel) gamePanel->UISetup();
  if (!engine::Preferences::HasKey(FIRST_GAME_KEY)) ShowFirstGameButton();
}

void GameManager::SetBackground(MissionType missionType) {
  switch (missionType) {
    case MissionType::Espionage:
      BackgroundManager::SetBambooBackground();
      break;
    case MissionType::Sabotage:
      BackgroundManager::SetFujiBackground();
      break;
    case MissionType::Infiltration:
      BackgroundManager::SetGardenBackground();
      break;
    case MissionType::Assassination:
      BackgroundManager::SetVillageBackground();
      break;
    case MissionType::Wandering:
      BackgroundManager::SetForestBackground();
      break;
    case MissionType::Endless:
      BackgroundManager::SetTempleBackground();
      break;
  }
}

void GameManager::PauseButton() {
  engine::Time::timeScale = 0.0f;
  MusicManager::StopMusic();
  // Pairs with ResumeFromPause, whose result tells ResumeButton whether time may move again.
  if (gamePanel) gamePanel->HoldForPause();
  PushUIPanel(pausePanel);
}

void GameManager::ResumeButton() {
  HideAllPanels();
  MusicManager::PlayInGameMusic();
  PushUIPanel(gamePanel);
  // Back to what was paused: the intro card and the continue countdown keep the game frozen
  // until the player starts the run or the countdown ends.
  const bool runs = !gamePanel || gamePanel->ResumeFromPause();
  engine::Time::timeScale = runs ? 1.0f : 0.0f;
}

void GameManager::InGameQuit() {
  // The wait after a win runs on game time, which the next line stops. Without settling here the
  // reward would stay unpaid while the menu is open.
  SettleWonRun();
  engine::Time::timeScale = 0.0f;
  HideAllPanels();
  ShowMainMenu();
}

void GameManager::StartPause() { InGameQuit(); }

void GameManager::InGameShowSettings() { PushUIPanel(settingsPanel); }

void GameManager::InGameToUpdate() {
  engine::Time::timeScale = 0.0f;
  DataStorage::Save();
  MusicManager::PlayMenuMusic();
  HideAllPanels();
  // A lost run leaves its level standing behind the result panel, so it is cleared here. After a
  // win DoGameOverWon has already done so.
  if (LevelManager::instance) LevelManager::instance->DeSpawnAllObjects();
  // With nothing left to buy, the upgrade screen is skipped.
  if (PlayerStats::HaveAllUpgrades())
    ShowMainMenu();
  else
    ActivateUpgradePanel(true, -1);
  // Counts this return to the menus; every fourth shows an interstitial when one is ready.
  HXInterstitialAds::ReturnToMenu(false);
}

void GameManager::WinPanelToLevelUp() {
  PushUIPanel(levelUpPanel);
  // Only shows the amount; PayWin has already added these gems.
  if (levelUpPanel) levelUpPanel->ShowPanel(GameData::LEVEL_UP_GEM_REWARD);
}

// ---- the continue offer ----

void GameManager::ShowContinuePopup() {
  engine::Time::timeScale = 0.0f;
  if (gamePanel) gamePanel->ShowContinuePopup();
}

void GameManager::HideContinuePopup() {
  if (!gamePanel) return;
  gamePanel->HideContinuePopup();
  // Time is not restarted here, since the game stays frozen until the countdown ends.
  gamePanel->StartContinueCountdown();
}

// ---- the end of a run ----

void GameManager::GameOverWon() {
  // m_wonRun holds a single run, so an earlier win still waiting is paid before it is overwritten.
  SettleWonRun();
  // Both indexes are copied because the next mission overwrites the shared ones.
  m_wonRun = WonRun{LevelManager::missionIndex, missionButtonIndex};
  m_wonRoutine = StartRoutine(DoGameOverWon());
}

engine::Routine GameManager::DoGameOverWon() {
  // The ninja finishes its run on game time before the screens change.
  if (m_currentMissionData.missionType == MissionType::Infiltration) {
    co_await engine::WaitForSeconds{0.2f};
  } else {
    Ninja::PlayWinAnimation();
    co_await engine::WaitForSeconds{1.0f};
  }
  // An empty m_wonRun means the win has already been settled.
  if (!m_wonRun) co_return;
  const WonRun won = *m_wonRun;
  // Emptied before anything is paid or hidden, so a route called from here on finds nothing left
  // to settle.
  m_wonRun.reset();
  m_wonRoutine = 0;
  if (LevelManager::instance) LevelManager::instance->DeSpawnAllObjects();
  // Time may stop only after the waits above, which need it to run.
  engine::Time::timeScale = 0.0f;
  HideAllPanels();
  const WinPaid paid = PayWin(won);
  if (gameOverOverlay) {
    gameOverOverlay->gameObject().SetActive(true);
    gameOverOverlay->ShowWinOverlay(false);
  }
  if (winPanel) {
    winPanel->gameObject().SetActive(true);
    winPanel->UpdateWinPanel(m_currentMissionData, paid.leveledUp, paid.chest);
  }
}

GameManager::WinPaid GameManager::PayWin(const WonRun& won) {
  WinPaid paid;
  // Experience comes before the chest, because GiveMissionChest reads the level. A win at
  // catalogue index 5 that lifts the player from level 1 to 2 already gives CHEST_LEVEL_2.
  paid.leveledUp = AddExperienceOf(won.catalogueIndex, missionList);
  paid.chest = GiveMissionChest(won.catalogueIndex);
  IncrementMissionData(won.slot, missionList);
  if (paid.leveledUp) PlayerStats::PlayerGemsIncrement(GameData::LEVEL_UP_GEM_REWARD);
  CountMissionForReview();
  GiveLevelUpAchievement();
  return paid;
}

void GameManager::SettleWonRun() {
  if (!m_wonRun) return;
  // The waiting routine is stopped before paying, so it cannot bring up the win screen over
  // whatever the player opened next.
  StopRoutine(m_wonRoutine);
  m_wonRoutine = 0;
  const WonRun won = *m_wonRun;
  m_wonRun.reset();
  PayWin(won);
  DataStorage::Save();
}

void GameManager::GameOverLost(bool endlesshighscore) {
  engine::Time::timeScale = 0.0f;
  HideAllPanels();
  if (gameOverOverlay) gameOverOverlay->gameObject().SetActive(true);
  // GoalReached is never true for an endless run, so it always ends here; a new high score is
  // shown with the win overlay.
  if (m_currentMissionData.missionType == MissionType::Endless) {
    if (gameOverOverlay) {
      if (endlesshighscore)
        gameOverOverlay->ShowWinOverlay(true);
      else
        gameOverOverlay->ShowLoseOverlay(true);
    }
    CountMissionForReview();
    if (endlessPanel) {
      endlessPanel->gameObject().SetActive(true);
      endlessPanel->UpdateEndlessPanel(m_currentMissionData, endlesshighscore);
    }
    return;
  }
  // A lost story mission pays no experience, gives no chest and keeps its slot.
  if (gameOverOverlay) gameOverOverlay->ShowLoseOverlay(false);
  if (failedPanel) {
    failedPanel->gameObject().SetActive(true);
    failedPanel->UpdateFailPanel(m_currentMissionData);
  }
}

bool GameManager::IncrementExperience(int /*completedMissionIndex*/, const MissionList& missionList) {
  // The index passed in is ignored; the experience is that of the mission in
  // LevelManager::missionIndex.
  return AddExperienceOf(LevelManager::missionIndex, missionList);
}

bool GameManager::AddExperienceOf(int catalogueIndex, const MissionList& missionList) {
  const int before = PlayerStats::GetExperienceLevel();
  if (missionList.missions.empty()) return false;
  const int index = missionList.GetMissionAtIndex(catalogueIndex);
  if (index < 0 || static_cast<size_t>(index) >= missionList.missions.size()) return false;
  PlayerStats::ExperiencePointsIncrement(static_cast<int>(missionList.missions[static_cast<size_t>(index)].experience));
  // Compares the level before and after, so gaining two levels at once still reports one level-up
  // and pays one reward.
  return PlayerStats::GetExperienceLevel() > before;
}

// Despite its name, completedMissionIndex is the button's slot. With current mission 7, the
// counter becomes 8 and the slot gets mission 8, opening after that mission's own unlock time.
// Without a usable record the wait is 0 minutes.
void GameManager::IncrementMissionData(int completedMissionIndex, const MissionList& missionList) {
  const int next = PlayerStats::CurrentMission() + 1;
  PlayerStats::SetCurrentMission(next);
  float unlockMinutes = 0.0f;
  if (!missionList.missions.empty()) {
    const int index = missionList.GetMissionAtIndex(next);
    if (index >= 0 && static_cast<size_t>(index) < missionList.missions.size())
      unlockMinutes = missionList.missions[static_cast<size_t>(index)].unlockTimeMinutes;
  }
  PlayerStats::UpdateActiveMissionData(completedMissionIndex, next, DateTime::Now().AddMinutes(unlockMinutes));
}

// Fills the first empty slot. Catalogue indexes 0 to 3 give CHEST_TUTORIAL; from 4 on the
// experience level decides. With all slots taken nothing is stored and CHEST_EMPTY is returned.
ChestAwardType GameManager::GiveMissionChest(int catalogueIndex) {
  for (int slot = 0; slot < PlayerStats::NumberOfChestSlots; ++slot) {
    if (PlayerStats::GetChestData(slot).ChestType() != CHEST_EMPTY) continue;
    ChestAwardType kind = CHEST_TUTORIAL;
    if (catalogueIndex >= 4) kind = PlayerStats::GetExperienceLevel() > 1 ? CHEST_LEVEL_2 : CHEST_LEVEL_1;
    PlayerStats::UpdateChestData(slot, kind, false);
    return kind;
  }
  return CHEST_EMPTY;
}

// PayWin pays the same amount itself, so calling both for one level-up would pay twice.
void GameManager::GiveLevelUpAward() { PlayerStats::PlayerGemsIncrement(GameData::LEVEL_UP_GEM_REWARD); }

void GameManager::GiveLevelUpAchievement() {
  if (!SocialManager::IsSignedIn()) return;
  const int level = PlayerStats::GetExperienceLevel();
  const char* achievement = GameData::AchievementForLevel(level);
  if (!achievement || PlayerStats::HasAchievementForLevel(level)) return;
  // Only the service's success marks it, so a failed report is tried again at a later win.
  SocialManager::ReportAchievementProgress(achievement, 100.0, [level](bool success) {
    // The level is captured by value, so a late answer still marks the level that was reported.
    if (success) PlayerStats::SetAchievementForLevel(level);
  });
}

#include "game/GameManager.h"

#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/LevelManager.h"
#include "progress/PlayerStats.h"
#include "services/MusicManager.h"
#include "storage/DataStorage.h"
#include "ui/GamePanel.h"
#include "ui/InGamePausePanel.h"
#include "ui/LevelUpPanel.h"
#include "ui/SettingsPanel.h"

// The run of a mission as screens see it: launching, pausing, leaving, and its end.

// ---- missions and the in-game screens ----

void GameManager::MainMenuToShowIntro(int buttonIndex, const MissionData& missionData, int activeMissionIndex,
                                      int lockedCount) {
  missionButtonIndex = buttonIndex;
  missionIndex = activeMissionIndex;
  lockedMissionCount = lockedCount;
  m_currentMissionData = missionData;
  HideAllPanels();
  SetBackground(missionData.missionType);
  if (LevelManager::instance) LevelManager::instance->StartMission(missionData);
  PushUIPanel(gamePanel);
  if (gamePanel) gamePanel->UISetup();
  if (!engine::Preferences::HasKey(FIRST_GAME_KEY)) ShowFirstGameButton();
}

void GameManager::SetBackground(MissionType /*missionType*/) {}

void GameManager::PauseButton() {
  engine::Time::timeScale = 0.0f;
  MusicManager::StopMusic();
  PushUIPanel(pausePanel);
}

void GameManager::ResumeButton() {
  HideAllPanels();
  MusicManager::PlayInGameMusic();
  PushUIPanel(gamePanel);
  engine::Time::timeScale = 1.0f;
}

void GameManager::InGameQuit() {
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
  if (LevelManager::instance) LevelManager::instance->DeSpawnAllObjects();
  if (PlayerStats::HaveAllUpgrades()) ShowMainMenu();
  else ActivateUpgradePanel(true, -1);
}

void GameManager::WinPanelToLevelUp() { PushUIPanel(levelUpPanel); }

void GameManager::ShowContinuePopup() {
  if (gamePanel) gamePanel->ShowContinue(true);
}

void GameManager::HideContinuePopup() {
  if (gamePanel) gamePanel->ShowContinue(false);
}

void GameManager::GameOverLost(bool /*showContinue*/) {}
void GameManager::GameOverWon() {}


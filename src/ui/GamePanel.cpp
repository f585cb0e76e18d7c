#include "ui/GamePanel.h"

#include "engine/core/Time.h"
#include "game/GameManager.h"

bool GamePanel::BackButtonPressed() {
  if (m_introShowing && engine::Time::timeScale == 0.0f) {
    StartMission();
  } else if (m_continueShowing) {
    DeclineContinue();
  } else {
    GameManager::instance->PauseButton();
  }
  return true;
}

void GamePanel::UISetup() {
  m_introShowing = true;
  m_continueShowing = false;
}

void GamePanel::StartMission() {
  m_introShowing = false;
  engine::Time::timeScale = 1.0f;
}

void GamePanel::DeclineContinue() {
  m_continueShowing = false;
  GameManager::instance->GameOverLost(false);
}

#include "ui/InGamePausePanel.h"

#include "game/GameManager.h"

bool InGamePausePanel::BackButtonPressed() {
  if (IsTopPanel()) GameManager::instance->ResumeButton();
  return true;
}

#include "ui/MainPanel.h"

#include "game/GameManager.h"

bool MainPanel::BackButtonPressed() {
  if (IsTopPanel()) GameManager::instance->BackToIntroPanel();
  return true;
}

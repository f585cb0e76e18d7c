#include "ui/PowerUpInfoPanel.h"

#include "game/GameManager.h"

bool PowerUpInfoPanel::BackButtonPressed() {
  if (IsTopPanel()) GameManager::instance->HidePowerUpInfo();
  return true;
}

#include "ui/UpgradePanel.h"

#include "game/GameManager.h"

bool UpgradePanel::BackButtonPressed() {
  GameManager::instance->UpgradeToMain();
  return true;
}

#include "ui/OpenChestPanel.h"

#include "game/GameManager.h"

bool OpenChestPanel::BackButtonPressed() {
  CollectButtonPressed();
  return true;
}

void OpenChestPanel::CollectButtonPressed() { GameManager::instance->OpenChestPanelToMainButton(); }

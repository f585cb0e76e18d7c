#include "ui/StorePanel.h"

#include "game/GameManager.h"

bool StorePanel::BackButtonPressed() {
  GameManager::instance->HideStoreButton();
  return true;
}

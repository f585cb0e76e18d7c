#include "ui/IntroPanel.h"

#include "game/GameManager.h"

bool IntroPanel::BackButtonPressed() {
  GameManager::instance->ShowQuitPopup();
  return true;
}

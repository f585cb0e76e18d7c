#include "ui/TutorialGamePanel.h"

#include "game/GameManager.h"

bool TutorialGamePanel::BackButtonPressed() {
  GameManager::QuitApp();
  return true;
}

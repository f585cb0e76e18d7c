#include "ui/AskToQuitPanel.h"

#include "game/GameManager.h"

bool AskToQuitPanel::BackButtonPressed() {
  GameManager::instance->PopUIPanel(this);
  return true;
}

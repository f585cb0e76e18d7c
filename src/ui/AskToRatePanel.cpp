#include "ui/AskToRatePanel.h"

#include "game/GameManager.h"

bool AskToRatePanel::BackButtonPressed() {
  if (IsTopPanel()) GameManager::instance->HideAllAskForRatingPanels();
  return true;
}

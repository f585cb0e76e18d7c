/*
 * Consumes the back key even when covered, but hides the rating panels only from the top.
 */
#include "ui/AskToRatePanel.h"

#include "ui/ScreenFlow.h"

bool AskToRatePanel::BackButtonPressed() {
  if (IsTopPanel()) ScreenFlow::Current().HideAllAskForRatingPanels();
  return true;
}

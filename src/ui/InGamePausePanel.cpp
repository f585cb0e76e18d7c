/*
 * Turns the back key into a resume while this panel is on top.
 */
#include "ui/InGamePausePanel.h"

#include "ui/ScreenFlow.h"

bool InGamePausePanel::BackButtonPressed() {
  if (IsTopPanel()) ScreenFlow::Current().ResumeButton();
  return true;
}

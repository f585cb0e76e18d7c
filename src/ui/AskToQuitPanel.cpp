/*
 * The back key pops this panel and is always consumed.
 */
#include "ui/AskToQuitPanel.h"

#include "ui/ScreenFlow.h"

bool AskToQuitPanel::BackButtonPressed() {
  ScreenFlow::Current().PopUIPanel(this);
  return true;
}

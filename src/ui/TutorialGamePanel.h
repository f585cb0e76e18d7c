// The tutorial's HUD with its cards and gesture hints; the back key leaves the game.
#pragma once

#include "ui/UIPanel.h"

class TutorialGamePanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

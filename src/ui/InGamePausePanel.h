// The pause screen of a run.
#pragma once

#include "ui/UIPanel.h"

class InGamePausePanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

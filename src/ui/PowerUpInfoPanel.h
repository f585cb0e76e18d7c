// The power-up information pop-up of the upgrade screen.
#pragma once

#include "ui/UIPanel.h"

class PowerUpInfoPanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

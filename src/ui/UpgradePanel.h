// The upgrade screen.
#pragma once

#include "ui/UIPanel.h"

class UpgradePanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

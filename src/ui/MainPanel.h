// The main menu.
#pragma once

#include "ui/UIPanel.h"

class MainPanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

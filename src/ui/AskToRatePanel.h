// A rating question (the rating and the feedback questions).
#pragma once

#include "ui/UIPanel.h"

class AskToRatePanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

// The quit question.
#pragma once

#include "ui/UIPanel.h"

class AskToQuitPanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

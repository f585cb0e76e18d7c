// The title screen: the first screen after start-up, with the play control.
#pragma once

#include "ui/UIPanel.h"

class IntroPanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

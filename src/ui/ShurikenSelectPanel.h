// The shuriken list; it swallows the back key.
#pragma once

#include "ui/UIPanel.h"

class ShurikenSelectPanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

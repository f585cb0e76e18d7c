// The chest reveal; the back key collects like its collect button.
#pragma once

#include "ui/UIPanel.h"

class OpenChestPanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
  /// Takes the revealed reward and leaves the reveal for the main menu.
  void CollectButtonPressed();
};

// The store with its coin packs and gem page.
#pragma once

#include "ui/UIPanel.h"

class StorePanel : public UIPanel {
 public:
  bool BackButtonPressed() override;
};

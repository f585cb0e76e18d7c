// The settings screen, which also serves as the one-time choice of controls before the first
// mission (back action FIRST_GAME_START).
#pragma once

#include "ui/UIPanel.h"

class SettingsPanel : public UIPanel {
 public:
  enum class BackAction { TO_MAIN_MENU = 0, UNPAUSE_GAME = 1, FIRST_GAME_START = 2 };
  BackAction backAction = BackAction::TO_MAIN_MENU;

  void Deserialize(const engine::Fields& fields) override;
  bool BackButtonPressed() override;
};

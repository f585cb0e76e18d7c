#include "ui/SettingsPanel.h"

#include "engine/assets/Fields.h"
#include "game/GameManager.h"

void SettingsPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.GetEnum("backAction", backAction,
                 {{"TO_MAIN_MENU", BackAction::TO_MAIN_MENU},
                  {"UNPAUSE_GAME", BackAction::UNPAUSE_GAME},
                  {"FIRST_GAME_START", BackAction::FIRST_GAME_START}});
}

bool SettingsPanel::BackButtonPressed() {
  if (backAction == BackAction::FIRST_GAME_START) GameManager::instance->FirstGameControlSelected();
  GameManager::instance->CloseSettingPanel();
  return true;
}

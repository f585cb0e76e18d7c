// The question whether to play without a chest when every chest slot is full; it does not answer the back key.
#pragma once

#include <string>

#include "ui/UIPanel.h"

class MainPanel;
class MissionButton;

/// Template field: "mainPanel" (scene path; default "Scene/Canvas/MainPanel").
class NoChestMessagePanel : public UIPanel {
 public:
  MainPanel* mainPanel = nullptr;
  /// The mission the player chose; set by GameManager::OpenNoChestMessagePanel.
  MissionButton* missionButton = nullptr;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// Plays the chosen mission without a chest.
  void AcceptNoChest();

 private:
  std::string m_mainPanelPath = "Scene/Canvas/MainPanel";
};

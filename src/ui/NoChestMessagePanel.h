// The question whether to play without a chest when every chest slot is full; it does not answer the back key.
#pragma once

#include "engine/core/SceneRef.h"
#include "ui/MainPanel.h"
#include "ui/UIPanel.h"

class MissionButton;

/// Template field: "mainPanel" (scene path; default "Scene/Canvas/MainPanel").
class NoChestMessagePanel : public UIPanel {
 public:
  engine::SceneRef<MainPanel> mainPanel{this, "mainPanel", "Scene/Canvas/MainPanel", engine::RefNeed::Required,
                                        engine::RefFrom::Scene};
  /// The mission the player chose; set by GameManager::OpenNoChestMessagePanel.
  MissionButton* missionButton = nullptr;

  /// Plays the chosen mission without a chest.
  void AcceptNoChest();
};

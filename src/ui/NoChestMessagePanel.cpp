#include "ui/NoChestMessagePanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/MainPanel.h"

void NoChestMessagePanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("mainPanel", m_mainPanelPath);
}

void NoChestMessagePanel::Awake() {
  if (engine::GameObject* go = world().FindPath(m_mainPanelPath)) mainPanel = go->GetComponent<MainPanel>();
}

void NoChestMessagePanel::AcceptNoChest() {
  if (!mainPanel) Awake();
  if (mainPanel && missionButton) mainPanel->ForcePlayMission(missionButton);
}

/*
 * Fills the win screen and controls its way onward. UpdateWinPanel writes the results, hides both
 * buttons and remembers whether a level was gained; a later ShowNextButton reveals the button that
 * fits. The shared instance pointer lets that static call reach the panel.
 */
#include "ui/WinPanel.h"

#include <string>

#include "engine/input/Input.h"
#include "progress/PlayerMissionData.h"
#include "ui/GamePanel.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"

void WinPanel::Awake() {
  // The first panel to awake keeps the pointer, and OnDestroy clears it for that panel alone.
  if (!instance) instance = this;
}

void WinPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void WinPanel::Update() {
  if (!engine::Input::backKeyDown() || !ScreenFlow::Installed()) return;
  // The level-up screen pushed over this one keeps the key: there it does nothing.
  if (ScreenFlow::Current().TopUIPanel()) return;
  ScreenFlow::Current().InGameToUpdate();
}

void WinPanel::UpdateWinPanel(const MissionData& missionData, bool leveledUp, ChestAwardType chestType) {
  ResultPanelParts::SetActive(nextButton, false);
  ResultPanelParts::SetActive(levelUpButton, false);
  didLevelUp = leveledUp;
  // The goal in both places: the mission was done to the full.
  if (missionData.missionType != MissionType::Endless) {
    // Infiltration goals are shown times ten: a goal of 25 reads 250.
    const int shown = missionData.missionType == MissionType::Infiltration ? missionData.goal * 10 : missionData.goal;
    GamePanel::WriteGoalLine(m_summary, missionData, shown);
    ResultPanelParts::SetText(missionSummary, m_summary);
  }
  ResultPanelParts::SetText(coinSummary, std::to_string(PlayerMissionData::Gold()));
  // The cast drops the fraction, so 12.9 shows as 12.
  ResultPanelParts::SetText(xpSummary, std::to_string(static_cast<int>(missionData.experience)));
  ResultPanelParts::SetText(chestText, chestType != CHEST_EMPTY ? "1" : "0");
}

void WinPanel::ShowNextButton() {
  if (!instance) return;
  ResultPanelParts::SetActive(instance->didLevelUp ? instance->levelUpButton : instance->nextButton, true);
}

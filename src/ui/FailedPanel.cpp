/*
 * Writes the progress and gold of a lost run and keeps the next button hidden until ShowNextButton
 * is called through the shared instance. The goal line is worded by GamePanel, so it reads the
 * same as on the HUD.
 */
#include "ui/FailedPanel.h"

#include <string>

#include "engine/input/Input.h"
#include "level/MissionRun.h"
#include "progress/PlayerMissionData.h"
#include "ui/GamePanel.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"

void FailedPanel::Awake() {
  if (!instance) instance = this;
}

void FailedPanel::OnDestroy() {
  // A second panel being destroyed must not clear the slot of the first.
  if (instance == this) instance = nullptr;
}

void FailedPanel::Update() {
  if (engine::Input::backKeyDown() && ScreenFlow::Installed()) ScreenFlow::Current().InGameToUpdate();
}

void FailedPanel::UpdateFailPanel(const MissionData& missionData) {
  ResultPanelParts::SetActive(nextButton, false);
  ResultPanelParts::SetText(coinSummary, std::to_string(PlayerMissionData::Gold()));
  // An endless run normally ends on its own screen; this is the plain fallback text.
  if (missionData.missionType == MissionType::Endless) {
    ResultPanelParts::SetText(missionSummary,
                              "Distance Traveled " + std::to_string(MissionRun::Current().TravelDistance()));
  } else {
    // The -1 asks for the run's own counter instead of a given number.
    GamePanel::WriteGoalLine(m_summary, missionData, -1);
    ResultPanelParts::SetText(missionSummary, m_summary);
  }
}

void FailedPanel::ShowNextButton() {
  if (instance) ResultPanelParts::SetActive(instance->nextButton, true);
}

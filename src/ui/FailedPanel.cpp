#include "ui/FailedPanel.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/input/Input.h"
#include "level/MissionRun.h"
#include "progress/PlayerMissionData.h"
#include "ui/GamePanel.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"

namespace {
constexpr const char* kKeys[3] = {"missionSummary", "coinSummary", "nextButton"};
}

void FailedPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  for (int i = 0; i < 3; ++i) fields.Get(kKeys[i], m_names[i]);
}

void FailedPanel::Awake() {
  if (!instance) instance = this;
  engine::GameObject& go = gameObject();
  missionSummary = ResultPanelParts::Label(go, m_names[0], kKeys[0]);
  coinSummary = ResultPanelParts::Label(go, m_names[1], kKeys[1]);
  nextButton = ResultPanelParts::Object(go, m_names[2], kKeys[2]);
}

void FailedPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FailedPanel::Update() {
  if (engine::Input::backKeyDown() && ScreenFlow::Installed()) ScreenFlow::Current().InGameToUpdate();
}

void FailedPanel::UpdateFailPanel(const MissionData& missionData) {
  ResultPanelParts::SetActive(nextButton, false);
  ResultPanelParts::SetText(coinSummary, std::to_string(PlayerMissionData::Gold()));
  // An endless run normally ends on its own screen; this is the plain fallback text.
  if (missionData.missionType == MissionType::Endless)
    ResultPanelParts::SetText(missionSummary,
                              "Distance Traveled " + std::to_string(MissionRun::Current().TravelDistance()));
  else
    ResultPanelParts::SetText(missionSummary, GamePanel::GoalLine(missionData, -1));
}

void FailedPanel::ShowNextButton() {
  if (instance) ResultPanelParts::SetActive(instance->nextButton, true);
}

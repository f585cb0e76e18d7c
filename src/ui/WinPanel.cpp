#include "ui/WinPanel.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/input/Input.h"
#include "progress/PlayerMissionData.h"
#include "ui/GamePanel.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"

namespace {
constexpr const char* kKeys[6] = {"missionSummary", "coinSummary", "xpSummary",
                                  "chestText",      "nextButton",  "levelUpButton"};
}

void WinPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  for (int i = 0; i < 6; ++i) fields.Get(kKeys[i], m_names[i]);
}

void WinPanel::Awake() {
  if (!instance) instance = this;
  engine::GameObject& go = gameObject();
  missionSummary = ResultPanelParts::Label(go, m_names[0], kKeys[0]);
  coinSummary = ResultPanelParts::Label(go, m_names[1], kKeys[1]);
  xpSummary = ResultPanelParts::Label(go, m_names[2], kKeys[2]);
  chestText = ResultPanelParts::Label(go, m_names[3], kKeys[3]);
  nextButton = ResultPanelParts::Object(go, m_names[4], kKeys[4]);
  levelUpButton = ResultPanelParts::Object(go, m_names[5], kKeys[5]);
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
    const int shown = missionData.missionType == MissionType::Infiltration ? missionData.goal * 10 : missionData.goal;
    ResultPanelParts::SetText(missionSummary, GamePanel::GoalLine(missionData, shown));
  }
  ResultPanelParts::SetText(coinSummary, std::to_string(PlayerMissionData::Gold()));
  ResultPanelParts::SetText(xpSummary, std::to_string(static_cast<int>(missionData.experience)));
  ResultPanelParts::SetText(chestText, chestType != CHEST_EMPTY ? "1" : "0");
}

void WinPanel::ShowNextButton() {
  if (!instance) return;
  ResultPanelParts::SetActive(instance->didLevelUp ? instance->levelUpButton : instance->nextButton, true);
}

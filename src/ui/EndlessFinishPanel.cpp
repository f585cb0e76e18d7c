#include "ui/EndlessFinishPanel.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "level/MissionRun.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"

namespace {
constexpr const char* kKeys[4] = {"bestScoreText", "endlessScoreText", "coinSummary", "nextButton"};
}

void EndlessFinishPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  for (int i = 0; i < 4; ++i) fields.Get(kKeys[i], m_names[i]);
}

void EndlessFinishPanel::Awake() {
  if (!instance) instance = this;
  engine::GameObject& go = gameObject();
  bestScoreText = ResultPanelParts::Label(go, m_names[0], kKeys[0]);
  endlessScoreText = ResultPanelParts::Label(go, m_names[1], kKeys[1]);
  coinSummary = ResultPanelParts::Label(go, m_names[2], kKeys[2]);
  nextButton = ResultPanelParts::Object(go, m_names[3], kKeys[3]);
}

void EndlessFinishPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void EndlessFinishPanel::Update() {
  if (engine::Input::backKeyDown() && ScreenFlow::Installed()) ScreenFlow::Current().InGameToUpdate();
}

void EndlessFinishPanel::UpdateEndlessPanel(const MissionData& /*missionData*/, bool highscore) {
  ResultPanelParts::SetActive(nextButton, false);
  ResultPanelParts::SetText(coinSummary, std::to_string(PlayerMissionData::Gold()));
  ResultPanelParts::SetText(
      bestScoreText, highscore ? engine::Localization::Get("NEW_HIGH_SCORE")
                               : engine::Localization::Format("BEST_HIGH_SCORE", PlayerStats::EndlessHighScore()));
  ResultPanelParts::SetText(
      endlessScoreText, engine::Localization::Format("INGAME_ENDLESS_DESC", MissionRun::Current().TravelDistance()));
}

void EndlessFinishPanel::ShowNextButton() {
  if (instance) ResultPanelParts::SetActive(instance->nextButton, true);
}

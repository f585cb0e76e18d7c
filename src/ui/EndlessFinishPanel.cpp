/*
 * Fills the end screen's texts in one call and holds back its next button until the overlay's
 * sequence is over. UpdateEndlessPanel hides the button; ShowNextButton is static and reaches the
 * panel through the shared instance, so the overlay needs no pointer to it and nothing happens
 * when no panel exists.
 */
#include "ui/EndlessFinishPanel.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "level/MissionRun.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"

void EndlessFinishPanel::Awake() {
  // The first panel to wake keeps the slot, and OnDestroy clears it only for that panel.
  if (!instance) instance = this;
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

/*
 * Fills the menu from PlayerStats and the mission catalogues, and turns clicks into requests to
 * ScreenFlow. Enabling the panel runs Refresh, which fills everything through SetButtons and
 * leaves a flag that the next Update turns into one review check. Awake builds the plain button
 * lists that SetButtons, MissionLockedCount and the accessors read, so it has to run before them.
 * A mission click goes through PlayMission, which needs a free chest slot, and then
 * ForcePlayMission, which does not.
 */
#include "ui/MainPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/ShurikenManager.h"
#include "presentation/HXSpriteAnimation.h"
#include "progress/ChestManager.h"
#include "progress/MissionList.h"
#include "progress/PlayerStats.h"
#include "services/HXGameVersion.h"
#include "services/HXRewardedAds.h"
#include "ui/ChestButton.h"
#include "ui/EndlessButton.h"
#include "ui/InfoPanel.h"
#include "ui/MissionButton.h"
#include "ui/ScreenFlow.h"

void MainPanel::Deserialize(const engine::Fields& fields) { UIPanel::Deserialize(fields); }

void MainPanel::Awake() {
  m_missionButtons.clear();
  for (MissionButton* b : m_missionButtonRefs)
    if (b) m_missionButtons.push_back(b);
  m_chestButtons.clear();
  for (ChestButton* b : m_chestButtonRefs)
    if (b) m_chestButtons.push_back(b);
}

void MainPanel::OnEnable() { Refresh(); }

void MainPanel::Start() { SetButtons(); }

void MainPanel::Refresh() {
  if (m_endlessButton)
    m_endlessButton->SetAvailable(PlayerStats::GetExperienceLevel() > 0, PlayerStats::EndlessHighScore());
  SetButtons();
  // Asked on the next frame: the menu is being pushed on the panel stack right now, and the
  // question must stack above it.
  m_reviewPending = true;
}

void MainPanel::Update() {
  if (!m_reviewPending) return;
  // Cleared before asking, so one enabling of the panel leads to at most one check.
  m_reviewPending = false;
  AskForReviewIfDue();
}

void MainPanel::SetButtons() {
  // Sampled before the buttons are filled, because a locked MissionButton passes this shared value
  // to its video offer while SetButton runs.
  videoAdAvailable = HXRewardedAds::videoAvailable();
  if (m_shurikenButtonIcon) {
    // The current design's first spin frame, at the sprite's own size.
    const HXSpriteAnimation* spin = HXSpriteAnimation::Load(ShurikenManager::GetShuriken().animationName());
    if (spin && !spin->sprites.empty() && spin->sprites.front()) {
      m_shurikenButtonIcon->SetSprite(spin->sprites.front());
      m_shurikenButtonIcon->SetNativeSize();
    }
  }
  ScreenFlow::Current().RefreshInfoPanel();
  const MissionList* story = ScreenFlow::Current().StoryCatalogue();
  for (ChestButton* chest : m_chestButtons) chest->SetButton();
  for (size_t i = 0; i < m_missionButtons.size(); ++i) {
    // Taken by reference because SetButton stores the record's address; a local copy would leave
    // the button with a dangling pointer.
    ActiveMissionData& record = PlayerStats::GetActiveMissionData(static_cast<int>(i));
    MissionData mission;
    if (story && !story->missions.empty()) {
      // The record's index is mapped to a position in the catalogue and checked; with no
      // catalogue, or a position outside it, the button gets a default MissionData.
      const int at = story->GetMissionAtIndex(record.MissionIndex());
      if (at >= 0 && at < static_cast<int>(story->missions.size())) mission = story->missions[static_cast<size_t>(at)];
    }
    m_missionButtons[i]->SetButton(record, mission, static_cast<int>(i));
  }
  if (m_experienceText)
    m_experienceText->SetText(engine::Localization::Format("XP_LEVEL_LABEL", PlayerStats::GetExperienceLevel()));
  const int min = PlayerStats::GetExperienceNextMin();
  const int range = PlayerStats::GetExperienceNextMax() - min;
  const int xp = PlayerStats::ExperiencePoints();
  // The bar shows the share of the current level: with min 100, max 250 and xp 160 it is 60 / 150
  // = 0.4. A range below 1 gives an empty bar and avoids a division by zero.
  if (m_experienceSlider)
    m_experienceSlider->SetFillAmount(range < 1 ? 0.0f : static_cast<float>(xp - min) / static_cast<float>(range));
  if (m_experienceValueText)
    m_experienceValueText->SetText(ExperienceValueText(xp, min, PlayerStats::GetExperienceNextMax()));
}

std::string MainPanel::ExperienceValueText(int xp, int min, int max) {
  const int range = max - min;
  if (range < 1) return engine::Localization::Format("EXPERIENCE_LEVEL_MAX", xp);
  return engine::Localization::Format("EXPERIENCE_LEVEL", xp - min, range);
}

bool MainPanel::AskForReviewIfDue() {
  if (engine::Preferences::GetString(kReviewAskKey) == HXGameVersion::GAME_VERSION) return false;
  if (PlayerStats::MissionsThisVersion() < kReviewMissions) return false;
  // Both marks are written before the panel opens: the stored version blocks a further question
  // for this version, and the counter starts again from zero.
  engine::Preferences::SetString(kReviewAskKey, HXGameVersion::GAME_VERSION);
  PlayerStats::SetMissionsThisVersion(0);
  ScreenFlow::Current().ShowFreeGiftBeforeRatePanel();
  return true;
}

void MainPanel::PlayMission(MissionButton* missionButton) {
  if (!missionButton || !ScreenFlow::Installed()) return;
  if (!ChestManager::ChestSlotAvailable()) {
    ScreenFlow::Current().OpenNoChestMessagePanel(missionButton);
    return;
  }
  ForcePlayMission(missionButton);
}

// Starts the slot's mission without looking at the chest slots; NoChestMessagePanel calls it once
// the player accepts. A button that SetButton has not filled yet has no record, so nothing starts.
void MainPanel::ForcePlayMission(MissionButton* missionButton) {
  if (!missionButton || !ScreenFlow::Installed() || !missionButton->activeMissionData()) return;
  ScreenFlow::Current().MainMenuToShowIntro(missionButton->missionButtonIndex(), missionButton->missionData(),
                                            missionButton->activeMissionData()->MissionIndex(), MissionLockedCount());
}

void MainPanel::PlayEndlessMission() {
  const MissionList* endless = ScreenFlow::Current().EndlessCatalogue();
  if (!endless) return;
  if (endless->missions.empty()) {
    engine::Log::Error("MainPanel: the endless catalogue is empty; endless mode cannot start");
    return;
  }
  // The -1 stands where a story mission passes its MissionIndex, and slot 0 is passed although no
  // mission button is involved.
  ScreenFlow::Current().MainMenuToShowIntro(0, endless->missions.front(), -1, MissionLockedCount());
}

int MainPanel::MissionLockedCount() const {
  int n = 0;
  for (const MissionButton* b : m_missionButtons) n += b->isLocked ? 1 : 0;
  return n;
}

void MainPanel::OnMessage(std::string_view message) {
  if (message == "PlayEndlessMission") PlayEndlessMission();
}

bool MainPanel::BackButtonPressed() {
  // The key counts as handled even when this is not the top panel; in that case nothing else
  // happens.
  if (IsTopPanel()) ScreenFlow::Current().BackToIntroPanel();
  return true;
}

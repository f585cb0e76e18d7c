/*
 * Writes a mission's title and description into two labels; for an endless mission it returns
 * first, so the labels keep their earlier text.
 */
#include "ui/MissionIntroPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/MissionData.h"
#include "progress/MissionText.h"

void MissionIntroPanel::SetActive(bool active) { gameObject().SetActive(active); }

void MissionIntroPanel::SetUI(const MissionData& missionData) {
  if (missionData.missionType == MissionType::Endless) return;
  if (missionTitle) missionTitle->SetText(MissionText::Title(missionData));
  if (missionDesc) missionDesc->SetText(MissionText::Desc(missionData));
}

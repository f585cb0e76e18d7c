#include "ui/MissionIntroPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/MissionData.h"
#include "progress/MissionText.h"
#include "ui/SocialPanelLabels.h"

void MissionIntroPanel::Deserialize(const engine::Fields& fields) {
  fields.Get("missionTitle", m_titleName);
  fields.Get("missionDesc", m_descName);
}

void MissionIntroPanel::Awake() {
  missionTitle = SocialPanelLabels::Find(gameObject(), m_titleName, "missionTitle");
  missionDesc = SocialPanelLabels::Find(gameObject(), m_descName, "missionDesc");
}

void MissionIntroPanel::SetActive(bool active) { gameObject().SetActive(active); }

void MissionIntroPanel::SetUI(const MissionData& missionData) {
  if (missionData.missionType == MissionType::Endless) return;
  if (missionTitle) missionTitle->SetText(MissionText::Title(missionData));
  if (missionDesc) missionDesc->SetText(MissionText::Desc(missionData));
}

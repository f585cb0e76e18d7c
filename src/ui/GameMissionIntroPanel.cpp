#include "ui/GameMissionIntroPanel.h"

#include "engine/assets/Fields.h"
#include "engine/ui/Text.h"
#include "ui/SocialPanelLabels.h"

void GameMissionIntroPanel::Deserialize(const engine::Fields& fields) { fields.Get("missionDescText", m_descName); }

void GameMissionIntroPanel::Awake() {
  missionDescText = SocialPanelLabels::Find(gameObject(), m_descName, "missionDescText");
}

void GameMissionIntroPanel::SetText(const std::string& text) {
  m_text = text;
  if (missionDescText) missionDescText->SetText(text);
}

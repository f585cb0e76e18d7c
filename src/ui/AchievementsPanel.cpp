#include "ui/AchievementsPanel.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/GameData.h"
#include "services/GamesService.h"
#include "ui/SocialPanelLabels.h"

void AchievementsPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("rowsText", m_rowsName);
  fields.Get("titleText", m_titleName);
}

void AchievementsPanel::Awake() {
  m_rowsLabel = SocialPanelLabels::Find(gameObject(), m_rowsName, "rowsText");
  m_titleLabel = SocialPanelLabels::Find(gameObject(), m_titleName, "titleText");
}

void AchievementsPanel::OnEnable() { Refresh(); }

void AchievementsPanel::Refresh() {
  const std::vector<AchievementState> known = GamesService::Current().Achievements();
  m_states.clear();
  m_rows.clear();
  for (int level = 1; level <= kLevels; ++level) {
    AchievementState s;
    s.id = GameData::AchievementForLevel(level);
    for (const AchievementState& k : known)
      if (k.id == s.id) s = k;
    const int percent = static_cast<int>(std::floor(s.progress));
    if (!m_rows.empty()) m_rows += "\n";
    m_rows += engine::Localization::Format(s.unlocked ? "ACHIEVEMENT_UNLOCKED" : "ACHIEVEMENT_LOCKED", level, percent);
    m_states.push_back(std::move(s));
  }
  if (m_rowsLabel) m_rowsLabel->SetText(m_rows);
  if (m_titleLabel) m_titleLabel->SetText(engine::Localization::Get("ACHIEVEMENTS_TITLE"));
}

void AchievementsPanel::ClosePanel() {
  if (GameManager::instance)
    GameManager::instance->PopUIPanel(this);
  else
    gameObject().SetActive(false);
}

void AchievementsPanel::OnMessage(std::string_view message) {
  if (message == "ClosePanel") ClosePanel();
}

bool AchievementsPanel::BackButtonPressed() {
  if (IsTopPanel()) ClosePanel();
  return true;
}

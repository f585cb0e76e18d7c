#include "ui/LeaderboardPanel.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/GameData.h"
#include "services/GamesService.h"
#include "ui/SocialPanelLabels.h"

void LeaderboardPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  m_leaderboardId = GameData::LEADERBOARD_ID;
  fields.Get("leaderboardId", m_leaderboardId);
  fields.Get("rowsText", m_rowsName);
  fields.Get("titleText", m_titleName);
  fields.Get("maxRows", m_maxRows);
}

void LeaderboardPanel::Awake() {
  if (m_leaderboardId.empty()) m_leaderboardId = GameData::LEADERBOARD_ID;
  m_rowsLabel = SocialPanelLabels::Find(gameObject(), m_rowsName, "rowsText");
  m_titleLabel = SocialPanelLabels::Find(gameObject(), m_titleName, "titleText");
}

void LeaderboardPanel::OnEnable() { Refresh(); }

void LeaderboardPanel::Show(std::string_view leaderboardId) {
  m_leaderboardId = std::string(leaderboardId);
  if (isActiveAndEnabled()) Refresh();
}

void LeaderboardPanel::Refresh() {
  m_entries = GamesService::Current().LeaderboardEntries(m_leaderboardId);
  if (m_maxRows >= 0 && m_entries.size() > static_cast<size_t>(m_maxRows)) {
    // The player's own row stays in view even when it ranks below the shown rows.
    auto own = std::find_if(m_entries.begin() + m_maxRows, m_entries.end(),
                            [](const LeaderboardEntry& e) { return e.isLocalPlayer; });
    LeaderboardEntry kept;
    const bool keepOwn = own != m_entries.end() && m_maxRows > 0;
    if (keepOwn) kept = *own;
    m_entries.resize(static_cast<size_t>(m_maxRows));
    if (keepOwn) m_entries.back() = kept;
  }
  m_rows.clear();
  for (const LeaderboardEntry& e : m_entries) {
    if (!m_rows.empty()) m_rows += "\n";
    m_rows += engine::Localization::Format(e.isLocalPlayer ? "LEADERBOARD_ROW_SELF" : "LEADERBOARD_ROW", e.rank,
                                           e.playerName, e.score);
  }
  if (m_entries.empty()) m_rows = engine::Localization::Get("LEADERBOARD_EMPTY");
  if (m_rowsLabel) m_rowsLabel->SetText(m_rows);
  if (m_titleLabel) m_titleLabel->SetText(engine::Localization::Get("LEADERBOARD_TITLE"));
}

void LeaderboardPanel::ClosePanel() {
  if (GameManager::instance)
    GameManager::instance->PopUIPanel(this);
  else
    gameObject().SetActive(false);
}

void LeaderboardPanel::OnMessage(std::string_view message) {
  if (message == "ClosePanel") ClosePanel();
}

bool LeaderboardPanel::BackButtonPressed() {
  if (IsTopPanel()) ClosePanel();
  return true;
}

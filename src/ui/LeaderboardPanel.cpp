/*
 * Fills a fixed set of row objects from the games service's entries for one leaderboard. Awake
 * collects the rows and their parts once; Refresh then reads the entries, cuts them to the rows at
 * hand and writes both the labels and the same content as plain text. OnEnable refreshes, so an id
 * given to Show while the panel is hidden takes effect when it is next enabled.
 */
#include "ui/LeaderboardPanel.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "services/GamesService.h"
#include "ui/LocalNumber.h"
#include "ui/ScreenFlow.h"
#include "ui/SocialPanelLabels.h"

namespace {
// The star as it is (gold), paled (silver) and browned (bronze) for the first three rows.
constexpr engine::Color kMedal[] = {engine::Color::White(), {0.8f, 0.82f, 0.9f, 1.0f}, {0.86f, 0.56f, 0.32f, 1.0f}};

void SetText(engine::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}
}  // namespace

void LeaderboardPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  m_leaderboardId = GameData::LEADERBOARD_ID;
  fields.Get("leaderboardId", m_leaderboardId);
  fields.Get("maxRows", m_maxRows);
}

void LeaderboardPanel::Awake() {
  // Covers a template that sets the id to an empty string, which would replace the default given
  // in Deserialize.
  if (m_leaderboardId.empty()) m_leaderboardId = GameData::LEADERBOARD_ID;
  m_rowObjects.clear();
  if (engine::GameObject* rows = m_rowsParent) {
    for (int i = 0; i < m_maxRows; ++i) {
      // Rows must be numbered without a gap: with Row0, Row1 and Row3 the search ends at Row2 and
      // two rows are used.
      engine::GameObject* go = SocialPanelLabels::FindObject(*rows, "Row" + std::to_string(i));
      if (!go) break;
      auto text = [go](std::string_view name) { return SocialPanelLabels::FindPart<engine::Text>(*go, name); };
      auto image = [go](std::string_view name) { return SocialPanelLabels::FindPart<engine::Image>(*go, name); };
      m_rowObjects.push_back({go, text("Rank"), text("Name"), text("Score"), image("Medal"), image("Band")});
    }
  }
  if (m_rowObjects.empty())
    engine::Log::Errorf("{} '{}': 'rowsParent' = '{}' holds no 'Row0'; the board shows no rows",
                        gameObject().templateName(), gameObject().name(), m_rowsParent.path());
  if (m_closeButton) m_closeButton->AddListenerOnce(this, [this] { ClosePanel(); });
}

void LeaderboardPanel::OnEnable() { Refresh(); }

void LeaderboardPanel::Show(std::string_view leaderboardId) {
  m_leaderboardId = std::string(leaderboardId);
  if (isActiveAndEnabled()) Refresh();
}

void LeaderboardPanel::Refresh() {
  m_entries = GamesService::Current().LeaderboardEntries(m_leaderboardId);
  // A negative maxRows is raised to 0 before the cast, as it would otherwise turn into a huge
  // unsigned count.
  const size_t shown = std::min(m_rowObjects.size(), static_cast<size_t>(std::max(m_maxRows, 0)));
  if (m_entries.size() > shown) {
    // The player's own row stays in view even when it ranks below the shown rows.
    auto own = std::find_if(m_entries.begin() + static_cast<std::ptrdiff_t>(shown), m_entries.end(),
                            [](const LeaderboardEntry& e) { return e.isLocalPlayer; });
    // The entry is copied out before resize, which destroys the tail that 'own' points into. With
    // 25 entries, 10 rows and the player at index 17, that entry takes index 9 and keeps its own
    // rank number. A player already among the first 10 is not found in the tail, so nothing is
    // replaced. The check on shown keeps back() off an empty vector.
    LeaderboardEntry kept;
    const bool keepOwn = own != m_entries.end() && shown > 0;
    if (keepOwn) kept = *own;
    m_entries.resize(shown);
    if (keepOwn) m_entries.back() = kept;
  }
  m_rows.clear();
  for (size_t i = 0; i < m_rowObjects.size(); ++i) {
    Row& row = m_rowObjects[i];
    const bool used = i < m_entries.size();
    // Rows beyond the entries are switched off, so a shorter board leaves no old rows in view.
    row.object->SetActive(used);
    if (!used) continue;
    const LeaderboardEntry& e = m_entries[i];
    const std::string score = LocalNumber::Grouped(e.score);
    SetText(row.rank, std::to_string(e.rank));
    SetText(row.name,
            e.isLocalPlayer ? engine::Localization::Format("LEADERBOARD_NAME_SELF", e.playerName) : e.playerName);
    SetText(row.score, engine::Localization::Format("LEADERBOARD_SCORE", score));
    if (row.medal) {
      // The medal follows the rank, not the row's position, so two entries that share rank 1 both
      // get the first colour. The same range check keeps the index into kMedal within its three
      // colours.
      row.medal->gameObject().SetActive(e.rank >= 1 && e.rank <= 3);
      if (e.rank >= 1 && e.rank <= 3) row.medal->SetColor(kMedal[e.rank - 1]);
    }
    if (row.band) row.band->gameObject().SetActive(e.isLocalPlayer);
    if (!m_rows.empty()) m_rows += "\n";
    m_rows += engine::Localization::Format(e.isLocalPlayer ? "LEADERBOARD_ROW_SELF" : "LEADERBOARD_ROW", e.rank,
                                           e.playerName, score);
  }
  if (m_emptyNote) m_emptyNote->SetActive(m_entries.empty());
  if (m_entries.empty()) m_rows = engine::Localization::Get("LEADERBOARD_EMPTY");
  if (m_titleLabel) m_titleLabel->SetText(engine::Localization::Get("LEADERBOARD_TITLE"));
}

void LeaderboardPanel::ClosePanel() {
  // With no ScreenFlow installed there is no stack to pop from, so the panel just hides itself.
  if (ScreenFlow::Installed())
    ScreenFlow::Current().PopUIPanel(this);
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

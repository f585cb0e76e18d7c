// The in-game screen of a games-service leaderboard (the endless distance): the rows of the
// installed service, best first, with the player's own row marked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/LeaderboardEntry.h"
#include "ui/UIPanel.h"

namespace engine {
class Text;
}

/// Template fields: "leaderboardId" (default the endless leaderboard), "rowsText" and
/// "titleText" (names of descendant objects with a Text; default "Rows" and "Title"), "maxRows"
/// (default 10). Texts: "LEADERBOARD_TITLE", "LEADERBOARD_ROW" ("{0}. {1}  {2}": rank, name,
/// score), "LEADERBOARD_ROW_SELF" (the same for the player's own row), "LEADERBOARD_EMPTY".
/// The rows are read each time the panel is shown. Its close control and the back key send
/// "ClosePanel"; GameManager shows it (Show, then PushUIPanel).
class LeaderboardPanel : public UIPanel {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  /// Chooses the leaderboard the next showing lists (and lists it now if shown).
  void Show(std::string_view leaderboardId);
  /// Reads the rows again from the games service and writes them into the label.
  void Refresh();
  void ClosePanel();

  const std::string& leaderboardId() const { return m_leaderboardId; }
  const std::vector<LeaderboardEntry>& entries() const { return m_entries; }
  /// The text the rows label shows.
  const std::string& rowsText() const { return m_rows; }

 private:
  std::string m_leaderboardId;
  std::string m_rowsName = "Rows";
  std::string m_titleName = "Title";
  int m_maxRows = 10;
  engine::Text* m_rowsLabel = nullptr;
  engine::Text* m_titleLabel = nullptr;
  std::vector<LeaderboardEntry> m_entries;
  std::string m_rows;
};

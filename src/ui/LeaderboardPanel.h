// The in-game screen of a games-service leaderboard (the endless distance): the rows of the
// installed service, best first, with the player's own row marked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LeaderboardEntry.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// Template fields: "leaderboardId" (default the endless leaderboard), "titleText" (name of a
/// descendant with a Text; default "Title"), "rowsParent" (the descendant that holds one object
/// per shown row, "Row0", "Row1", ...; default "Rows"), "emptyNote" (shown instead of the rows
/// while the board is empty; default "Empty"), "closeButton" (default "CloseButton"), "maxRows"
/// (default 10, at most the rows the template holds). A row holds "Rank", "Name" and "Score"
/// texts, a "Medal" image for the first three and a "Band" image that marks the player's own
/// row. Texts: "LEADERBOARD_TITLE", "LEADERBOARD_NAME_SELF" ("{0} (you)"), "LEADERBOARD_SCORE"
/// ("{0} m", the distance grouped as the language writes numbers), "LEADERBOARD_EMPTY", and
/// "LEADERBOARD_ROW" / "LEADERBOARD_ROW_SELF" (rank, name, score) for the text the rows read as.
/// The rows are read each time the panel is shown. The close button, a tap beside the frame and
/// the back key close it; GameManager shows it (Show, then PushUIPanel).
class LeaderboardPanel : public UIPanel {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  /// Chooses the leaderboard the next showing lists (and lists it now if shown).
  void Show(std::string_view leaderboardId);
  /// Reads the rows again from the games service and writes them into the row objects.
  void Refresh();
  void ClosePanel();

  const std::string& leaderboardId() const { return m_leaderboardId; }
  const std::vector<LeaderboardEntry>& entries() const { return m_entries; }
  /// The shown rows as one text, a line per row (the report reads it).
  const std::string& rowsText() const { return m_rows; }

 private:
  struct Row {
    engine::GameObject* object = nullptr;
    engine::Text* rank = nullptr;
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    engine::Image* medal = nullptr;
    engine::Image* band = nullptr;
  };

  std::string m_leaderboardId;
  engine::SceneRef<engine::GameObject> m_rowsParent{this, "rowsParent", "Rows", engine::RefNeed::Required,
                                                    engine::RefFrom::Descendant};
  engine::SceneRef<engine::Button> m_closeButton{this, "closeButton", "CloseButton", engine::RefNeed::Required,
                                                 engine::RefFrom::Descendant};
  int m_maxRows = 10;
  engine::SceneRef<engine::Text> m_titleLabel{this, "titleText", "Title", engine::RefNeed::Required,
                                              engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> m_emptyNote{this, "emptyNote", "Empty", engine::RefNeed::Required,
                                                   engine::RefFrom::Descendant};
  std::vector<Row> m_rowObjects;
  std::vector<LeaderboardEntry> m_entries;
  std::string m_rows;
};

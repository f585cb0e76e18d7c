// The in-game screen of the player-level achievements: each of levels 1 to 9, unlocked or not,
// as the installed games service knows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AchievementState.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// Template fields: "titleText" and "summaryText" (names of descendants with a Text; default
/// "Title" and "Summary"), "cardsParent" (the descendant that holds "Card1" ... "Card9", one per
/// level; default "Cards"), "closeButton" (default "CloseButton"). A card holds "Name" and
/// "Status" texts, a "Star" image (gold once unlocked, dimmed before), a "Lock" and a "Check"
/// image and a "BarFill" image whose fill shows the progress. Texts: "ACHIEVEMENTS_TITLE",
/// "ACHIEVEMENTS_SUMMARY" ("{0} of {1} reached"), "ACHIEVEMENT_NAME" ("Level {0}"),
/// "ACHIEVEMENT_REACHED", "ACHIEVEMENT_PROGRESS" ("{0} %"), and "ACHIEVEMENT_UNLOCKED" /
/// "ACHIEVEMENT_LOCKED" ({0} the level, {1} percent done) for the text the cards read as. The
/// states are read each time the panel is shown. The close button, a tap beside the frame and
/// the back key close it.
class AchievementsPanel : public UIPanel {
 public:
  static constexpr int kLevels = 9;

  void Awake() override;
  void OnEnable() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  void Refresh();
  void ClosePanel();

  /// One state per level 1..9 (index 0 = level 1); a level the service has no record of is
  /// locked at 0 %.
  const std::vector<AchievementState>& states() const { return m_states; }
  /// The cards as one text, a line per level.
  const std::string& rowsText() const { return m_rows; }

 private:
  struct Card {
    engine::Text* name = nullptr;
    engine::Text* status = nullptr;
    engine::Image* star = nullptr;
    engine::Image* lock = nullptr;
    engine::Image* check = nullptr;
    engine::Image* fill = nullptr;
  };

  engine::SceneRef<engine::Text> m_titleLabel{this, "titleText", "Title", engine::RefNeed::Required,
                                              engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> m_summaryLabel{this, "summaryText", "Summary", engine::RefNeed::Required,
                                                engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> m_cardsParent{this, "cardsParent", "Cards", engine::RefNeed::Required,
                                                     engine::RefFrom::Descendant};
  engine::SceneRef<engine::Button> m_closeButton{this, "closeButton", "CloseButton", engine::RefNeed::Required,
                                                 engine::RefFrom::Descendant};
  std::vector<Card> m_cards;
  std::vector<AchievementState> m_states;
  std::string m_rows;
};

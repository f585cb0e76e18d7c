// The in-game screen of the player-level achievements: each of levels 1 to 9, unlocked or not,
// as the installed games service knows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/AchievementState.h"
#include "ui/UIPanel.h"

namespace engine {
class Text;
}

/// Template fields: "rowsText" and "titleText" (names of descendant objects with a Text;
/// default "Rows" and "Title"). Texts: "ACHIEVEMENTS_TITLE", "ACHIEVEMENT_UNLOCKED" and
/// "ACHIEVEMENT_LOCKED" ("{0}": the level, "{1}": percent done). The states are read each time
/// the panel is shown. Its close control and the back key send "ClosePanel".
class AchievementsPanel : public UIPanel {
 public:
  static constexpr int kLevels = 9;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  void Refresh();
  void ClosePanel();

  /// One state per level 1..9 (index 0 = level 1); a level the service has no record of is
  /// locked at 0 %.
  const std::vector<AchievementState>& states() const { return m_states; }
  const std::string& rowsText() const { return m_rows; }

 private:
  std::string m_rowsName = "Rows";
  std::string m_titleName = "Title";
  engine::Text* m_rowsLabel = nullptr;
  engine::Text* m_titleLabel = nullptr;
  std::vector<AchievementState> m_states;
  std::string m_rows;
};

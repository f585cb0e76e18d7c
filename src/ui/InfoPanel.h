// The currency bar; a sub-view shown beside the menus, never on the stack.
#pragma once

#include <string>

#include "ui/UIPanel.h"

namespace engine {
class Text;
}

/// Template fields: "goldAmountText", "gemAmountText" (paths below this object). Redraws when shown and
/// whenever the player's gold or gems change.
class InfoPanel : public UIPanel {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override { SetInfo(); }
  void Update() override;

  /// Draws the player's current gold and gems.
  void SetInfo();

 private:
  std::string m_goldPath, m_gemPath;
  engine::Text *m_gold = nullptr, *m_gems = nullptr;
  int m_shownGold = -1, m_shownGems = -1;
};

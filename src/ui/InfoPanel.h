// The currency bar; a sub-view shown beside the menus, never on the stack.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
#include "progress/Notification.h"
#include "ui/UIPanel.h"

/// Template fields: "goldAmountText", "gemAmountText" (paths below this object). Redraws when
/// shown and, while enabled, whenever PlayerStats announces a change of gold or gems.
class InfoPanel : public UIPanel {
 public:
  /// The first currency bar created; cleared when it is destroyed.
  static InfoPanel* instance;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Draws the player's current gold and gems.
  void SetInfo();

 private:
  void Unsubscribe();
  engine::SceneRef<engine::Text> m_gold{this, "goldAmountText"};
  engine::SceneRef<engine::Text> m_gems{this, "gemAmountText"};
  Notification::Handle m_subscription = 0;
};

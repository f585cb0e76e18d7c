// The free-gift question that comes before the rating question: it tells the player the gift.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
#include "ui/AskToRatePanel.h"

/// Template fields: "gemText", "messageText" (paths below this object).
class FreeGiftAskToRatePanel : public AskToRatePanel {
 public:
  void OnEnable() override;

 private:
  engine::SceneRef<engine::Text> m_gemText{this, "gemText"};
  engine::SceneRef<engine::Text> m_messageText{this, "messageText"};
};

// The power-up information pop-up of the upgrade screen.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

/// Template fields: "titleText", "messageText" (paths below this object). Message: "Close".
class PowerUpInfoPanel : public UIPanel {
 public:
  void Awake() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  /// Writes both texts (kept until the texts are found, if the panel was never shown).
  void SetInfoText(const std::string& title, const std::string& message);

 private:
  engine::SceneRef<engine::Text> m_titleText{this, "titleText"};
  engine::SceneRef<engine::Text> m_messageText{this, "messageText"};
  std::string m_title, m_message;
};

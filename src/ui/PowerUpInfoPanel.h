// The power-up information pop-up of the upgrade screen.
#pragma once

#include <string>

#include "ui/UIPanel.h"

namespace engine {
class Text;
}

/// Template fields: "titleText", "messageText" (paths below this object). Message: "Close".
class PowerUpInfoPanel : public UIPanel {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  /// Writes both texts (kept until the texts are found, if the panel was never shown).
  void SetInfoText(const std::string& title, const std::string& message);

 private:
  std::string m_titlePath, m_messagePath, m_title, m_message;
  engine::Text *m_titleText = nullptr, *m_messageText = nullptr;
};

// The free-gift question that comes before the rating question: it tells the player the gift.
#pragma once

#include <string>

#include "ui/AskToRatePanel.h"

namespace engine {
class Text;
}

/// Template fields: "gemText", "messageText" (paths below this object).
class FreeGiftAskToRatePanel : public AskToRatePanel {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;

 private:
  std::string m_gemPath, m_messagePath;
  engine::Text *m_gemText = nullptr, *m_messageText = nullptr;
};

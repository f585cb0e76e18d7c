// The question whether to open a chest now for gems, with its price; it does not answer the back
// key.
#pragma once

#include <string>

#include "ui/UIPanel.h"

namespace engine {
class Text;
}

/// Template fields name descendants (first match by name): "messageText", "amountText". Its
/// accept control sends "UseGemToOpenChest" and its decline control
/// "CloseAskGemsToOpenChestPanel" to GameManager.
class AskGemsToOpenChestPanel : public UIPanel {
 public:
  /// The chest asked about; set by GameManager::OpenAskGemsToOpenChestPanel before use.
  int chestIndex = -1;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// Writes the chest's gem price of this moment into the amount and the message.
  void UpdateMessage();

  engine::Text* messageText = nullptr;
  engine::Text* amountText = nullptr;

 private:
  std::string m_messageName = "Message";
  std::string m_amountName = "Amount";
};

// The question whether to open a chest now for gems, with its price; it does not answer the back
// key.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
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

  /// Writes the chest's gem price of this moment into the amount and the message.
  void UpdateMessage();

  engine::SceneRef<engine::Text> messageText{this, "messageText", "Message", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> amountText{this, "amountText", "Amount", engine::RefNeed::Required,
                                            engine::RefFrom::Descendant};

 private:
};

#include "ui/AskGemsToOpenChestPanel.h"

#include "engine/assets/Fields.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "progress/ChestManager.h"
#include "ui/ResultPanelParts.h"

void AskGemsToOpenChestPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("messageText", m_messageName);
  fields.Get("amountText", m_amountName);
}

void AskGemsToOpenChestPanel::Awake() {
  messageText = ResultPanelParts::Label(gameObject(), m_messageName, "messageText");
  amountText = ResultPanelParts::Label(gameObject(), m_amountName, "amountText");
}

void AskGemsToOpenChestPanel::UpdateMessage() {
  if (!messageText && !amountText) Awake();  // asked before the panel's own creation step
  const int cost = ChestManager::OpenCost(chestIndex);
  ResultPanelParts::SetText(amountText, std::to_string(cost));
  ResultPanelParts::SetText(messageText, engine::Localization::FormatCount("USE_GEM_TO_OPEN_MESSAGE", cost));
}

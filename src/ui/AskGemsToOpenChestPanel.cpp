/*
 * Reads the chest's price once and writes the same number into both texts, so the amount and the
 * message cannot disagree.
 */
#include "ui/AskGemsToOpenChestPanel.h"

#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "progress/ChestManager.h"
#include "ui/ResultPanelParts.h"

void AskGemsToOpenChestPanel::UpdateMessage() {
  const int cost = ChestManager::OpenCost(chestIndex);
  ResultPanelParts::SetText(amountText, std::to_string(cost));
  ResultPanelParts::SetText(messageText, engine::Localization::FormatCount("USE_GEM_TO_OPEN_MESSAGE", cost));
}

/*
 * Writes the gift's size from GameData into the message and the gem label each time the panel is
 * enabled.
 */
#include "ui/FreeGiftAskToRatePanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"

void FreeGiftAskToRatePanel::OnEnable() {
  const int gift = GameData::ASK_FOR_REVIEW_FREE_GEMS;
  if (m_messageText) m_messageText->SetText(engine::Localization::FormatCount("FREE_GIFT_MESSAGE", gift));
  if (m_gemText) m_gemText->SetText(std::to_string(gift));
}

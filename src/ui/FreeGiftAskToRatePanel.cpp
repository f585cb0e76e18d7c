#include "ui/FreeGiftAskToRatePanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"

void FreeGiftAskToRatePanel::Deserialize(const engine::Fields& fields) {
  AskToRatePanel::Deserialize(fields);
  fields.Get("gemText", m_gemPath);
  fields.Get("messageText", m_messagePath);
}

void FreeGiftAskToRatePanel::Awake() {
  auto find = [this](const std::string& p) -> engine::Text* {
    engine::Transform* t = p.empty() ? nullptr : transform().Find(p);
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  };
  m_gemText = find(m_gemPath);
  m_messageText = find(m_messagePath);
}

void FreeGiftAskToRatePanel::OnEnable() {
  const int gift = GameData::ASK_FOR_REVIEW_FREE_GEMS;
  if (m_messageText) m_messageText->SetText(engine::Localization::FormatCount("FREE_GIFT_MESSAGE", gift));
  if (m_gemText) m_gemText->SetText(std::to_string(gift));
}

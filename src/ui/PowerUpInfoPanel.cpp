#include "ui/PowerUpInfoPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/ScreenFlow.h"

void PowerUpInfoPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("titleText", m_titlePath);
  fields.Get("messageText", m_messagePath);
}

void PowerUpInfoPanel::Awake() {
  auto find = [this](const std::string& p) -> engine::Text* {
    engine::Transform* t = p.empty() ? nullptr : transform().Find(p);
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  };
  m_titleText = find(m_titlePath);
  m_messageText = find(m_messagePath);
  SetInfoText(m_title, m_message);
}

void PowerUpInfoPanel::SetInfoText(const std::string& title, const std::string& message) {
  m_title = title;
  m_message = message;
  if (m_titleText) m_titleText->SetText(title);
  if (m_messageText) m_messageText->SetText(message);
}

void PowerUpInfoPanel::OnMessage(std::string_view message) {
  if (message == "Close") BackButtonPressed();
}

bool PowerUpInfoPanel::BackButtonPressed() {
  if (IsTopPanel()) ScreenFlow::Current().HidePowerUpInfo();
  return true;
}

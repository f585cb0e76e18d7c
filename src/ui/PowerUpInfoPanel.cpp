/*
 * Keeps the pop-up's title and message and copies them into its two texts; the Close message and
 * the back key leave by one path through the screen flow.
 */
#include "ui/PowerUpInfoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ScreenFlow.h"

// Passes the members to a method that assigns them back to themselves, which leaves a std::string
// unchanged.
void PowerUpInfoPanel::Awake() { SetInfoText(m_title, m_message); }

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
  // Under another panel the press closes nothing, yet it still counts as handled.
  if (IsTopPanel()) ScreenFlow::Current().HidePowerUpInfo();
  return true;
}

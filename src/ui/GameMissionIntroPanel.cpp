/*
 * Keeps the goal for text() even when no label shows it.
 */
#include "ui/GameMissionIntroPanel.h"

#include "engine/ui/Text.h"

void GameMissionIntroPanel::SetText(const std::string& text) {
  m_text = text;
  if (missionDescText) missionDescText->SetText(text);
}

#include "services/UISounds.h"

#include "game/GameManager.h"

void UISounds::ButtonClickSound() { GameManager::ButtonPress(); }

void UISounds::OnMessage(std::string_view message) {
  if (message == "ButtonClickSound") ButtonClickSound();
}

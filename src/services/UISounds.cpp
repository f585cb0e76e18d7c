#include "services/UISounds.h"

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"

void UISounds::Deserialize(const engine::Fields& fields) { fields.Get("allButtons", m_allButtons); }

void UISounds::Start() {
  if (!m_allButtons) return;
  std::vector<engine::Button*> buttons;
  world().FindObjectsOfType<engine::Button>(buttons, true);
  // The listener holds nothing: a button released with its object takes it along.
  for (engine::Button* button : buttons) button->AddListener([] { GameManager::ButtonPress(); });
}

void UISounds::ButtonClickSound() { GameManager::ButtonPress(); }

void UISounds::OnMessage(std::string_view message) {
  if (message == "ButtonClickSound") ButtonClickSound();
}

#include "services/UISounds.h"

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "services/SoundEffects.h"

namespace {
// The key under which every UISounds gives a button its sound, so a button holds one.
constexpr char kButtonSoundKey = 0;

void GiveSound(engine::Button& button) {
  // The listener holds nothing: a button released with its object takes it along.
  button.AddListenerOnce(&kButtonSoundKey, [] { SoundEffects::PlayButtonPress(); });
}
}  // namespace

void UISounds::Deserialize(const engine::Fields& fields) { fields.Get("allButtons", m_allButtons); }

void UISounds::Start() {
  if (!m_allButtons) {
    if (auto* own = GetComponent<engine::Button>()) GiveSound(*own);
    return;
  }
  std::vector<engine::Button*> buttons;
  world().FindObjectsOfType<engine::Button>(buttons, true);
  for (engine::Button* button : buttons) GiveSound(*button);
}

void UISounds::ButtonClickSound() { SoundEffects::PlayButtonPress(); }

void UISounds::OnMessage(std::string_view message) {
  if (message == "ButtonClickSound") ButtonClickSound();
}

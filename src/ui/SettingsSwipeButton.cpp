/*
 * Keeps the on/off state and swaps the sprite of the Image on the same object to match; an empty
 * sprite name leaves the picture unchanged while the state still changes.
 */
#include "ui/SettingsSwipeButton.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void SettingsSwipeButton::Deserialize(const engine::Fields& fields) {
  fields.Get("activeImage", activeImage);
  fields.Get("inactiveImage", inactiveImage);
}

void SettingsSwipeButton::SetButtonActive(bool on) {
  m_active = on;
  if (auto* image = GetComponent<engine::Image>()) {
    const std::string& sprite = on ? activeImage : inactiveImage;
    if (!sprite.empty()) image->SetSprite(sprite);
  }
}

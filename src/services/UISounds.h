// Lets a UI control play the button-press sound: a button's click binding sends this object
// the message "ButtonClickSound".
#pragma once

#include "engine/core/Component.h"

class UISounds : public engine::Component {
 public:
  /// Plays the button-press sound through GameManager::ButtonPress().
  void ButtonClickSound();
  void OnMessage(std::string_view message) override;
};

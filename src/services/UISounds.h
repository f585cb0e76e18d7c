// Lets a UI control play the button-press sound: a button's click binding sends this object
// the message "ButtonClickSound"; at its start it also gives every button of the scene that
// sound, so the screens' templates need no binding of their own.
#pragma once

#include "engine/core/Component.h"

class UISounds : public engine::Component {
 public:
  /// Template field "allButtons" (default true): at Start, every button in the scene (active or
  /// not) plays the sound when clicked. Buttons made later bind "ButtonClickSound" themselves.
  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  /// Plays the button-press sound through GameManager::ButtonPress().
  void ButtonClickSound();
  void OnMessage(std::string_view message) override;

 private:
  bool m_allButtons = true;
};

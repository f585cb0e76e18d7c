// Lets a UI control play the button-press sound: a button's click binding sends this object
// the message "ButtonClickSound"; at its start it also gives buttons that sound itself, so the
// screens' templates need no binding of their own. A button sounds once per click however many
// of these components gave it the sound.
#pragma once

#include "engine/core/Component.h"

class UISounds : public engine::Component {
 public:
  /// Template field "allButtons" (default true): at Start, every button in the scene (active or
  /// not) plays the sound when clicked. False: only the button on this object does (the setting
  /// for templates of buttons made later, such as the shuriken list's).
  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  /// Plays the button-press sound (SoundEffects::PlayButtonPress).
  void ButtonClickSound();
  void OnMessage(std::string_view message) override;

 private:
  bool m_allButtons = true;
};

// The menus' games-service sign-in button: shown only while the player has never signed in
// successfully and is not signed in now.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Button;
}  // namespace engine

/// Template fields: "buttonImage" and "button", paths from the scene root of the objects that
/// carry the Image and the Button (each defaults to this object). The button's click binding
/// sends this object the message "SignInButton".
class SocialButtonLogin : public engine::Component {
 public:
  engine::Image* buttonImage = nullptr;
  engine::Button* button = nullptr;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnMessage(std::string_view message) override;

  /// Disables (`hide`) or enables the clickable control and its image together.
  void HideButton(bool hide);
  /// Starts a sign-in unless the player is signed in already.
  void SignInButton();

 private:
  void Refresh();
  std::string m_imagePath;
  std::string m_buttonPath;
};

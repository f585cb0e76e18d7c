// The menus' games-service sign-in button: shown only while the player is not signed in and
// the last sign-in did not succeed (or was followed by a sign-out); beside it, what shows while
// the player is signed in (a "signed in" label, a sign-out control).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Button;
class GameObject;
}  // namespace engine

/// Template fields: "buttonImage" and "button", paths from the scene root of the objects that
/// carry the Image and the Button (each defaults to this object); "signedInObject" (optional,
/// a path from the scene root): an object shown only while the player is signed in. The
/// button's click binding sends this object the message "SignInButton".
class SocialButtonLogin : public engine::Component {
 public:
  engine::Image* buttonImage = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* signedInObject = nullptr;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnMessage(std::string_view message) override;

  /// Disables (`hide`) or enables the clickable control and its image together; a control on
  /// another object than this one is also hidden with its whole object (its label, its icon).
  void HideButton(bool hide);
  /// Starts a sign-in unless the player is signed in already.
  void SignInButton();

 private:
  void Refresh();
  std::string m_imagePath;
  std::string m_buttonPath;
  std::string m_signedInPath;
};

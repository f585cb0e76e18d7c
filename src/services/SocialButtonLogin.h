// The menus' games-service sign-in button: shown only while the player is not signed in and
// the last sign-in did not succeed (or was followed by a sign-out); beside it, what shows while
// the player is signed in (a "signed in" label, a sign-out control).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

/// Template fields: "buttonImage" and "button", paths from the scene root of the objects that
/// carry the Image and the Button (each defaults to this object); "signedInObject" (optional,
/// a path from the scene root): an object shown only while the player is signed in. The
/// button's click binding sends this object the message "SignInButton".
class SocialButtonLogin : public engine::Component {
 public:
  engine::Image* buttonImage = nullptr;
  engine::Button* button = nullptr;
  engine::SceneRef<engine::GameObject> signedInObject{this, "signedInObject", "", engine::RefNeed::Optional,
                                                      engine::RefFrom::Scene};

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
  // Each is this object's own when its path is not set.
  engine::SceneRef<engine::Image> m_imageRef{this, "buttonImage", "", engine::RefNeed::Optional,
                                             engine::RefFrom::Scene};
  engine::SceneRef<engine::Button> m_buttonRef{this, "button", "", engine::RefNeed::Optional, engine::RefFrom::Scene};
};

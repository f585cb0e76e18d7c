#include "services/SocialButtonLogin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/SocialManager.h"

namespace {
// The component at the reference, or this object's own when its path is not set.
template <typename T>
T* OwnOr(engine::Component& self, const engine::SceneRef<T>& ref) {
  T* c = ref.path().empty() ? self.GetComponent<T>() : ref.get();
  if (!c)
    engine::Log::Errorf("SocialButtonLogin on '{}': '{}' = '{}' is not an object with the expected component",
                        self.gameObject().name(), ref.key(), ref.path().empty() ? "(this object)" : ref.path());
  return c;
}
}  // namespace

void SocialButtonLogin::Awake() {
  buttonImage = OwnOr(*this, m_imageRef);
  button = OwnOr(*this, m_buttonRef);
}

void SocialButtonLogin::OnEnable() { Refresh(); }
void SocialButtonLogin::Update() { Refresh(); }

void SocialButtonLogin::Refresh() {
  const bool signedIn = SocialManager::IsSignedIn();
  HideButton(engine::Preferences::GetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 0) != 0 || signedIn);
  if (signedInObject && signedInObject->activeSelf() != signedIn) signedInObject->SetActive(signedIn);
}

void SocialButtonLogin::HideButton(bool hide) {
  if (button) button->SetEnabled(!hide);
  if (buttonImage) buttonImage->SetEnabled(!hide);
  // A control of its own below this object goes with its label and icon; on this object itself
  // it stays active, so that this component keeps watching the sign-in.
  if (button && &button->gameObject() != &gameObject() && button->gameObject().activeSelf() == hide)
    button->gameObject().SetActive(!hide);
}

void SocialButtonLogin::SignInButton() {
  if (!SocialManager::IsSignedIn()) SocialManager::SignIn();
}

void SocialButtonLogin::OnMessage(std::string_view message) {
  if (message == "SignInButton") SignInButton();
}

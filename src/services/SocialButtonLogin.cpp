#include "services/SocialButtonLogin.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/SocialManager.h"

namespace {
template <typename T>
T* Find(engine::Component& self, const std::string& path, const char* key) {
  engine::GameObject* go = path.empty() ? &self.gameObject() : self.world().FindPath(path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  if (!c)
    engine::Log::Errorf("SocialButtonLogin on '{}': '{}' = '{}' is not an object with the expected component",
                        self.gameObject().name(), key, path.empty() ? "(this object)" : path);
  return c;
}
}  // namespace

void SocialButtonLogin::Deserialize(const engine::Fields& fields) {
  fields.Get("buttonImage", m_imagePath);
  fields.Get("button", m_buttonPath);
  fields.Get("signedInObject", m_signedInPath);
}

void SocialButtonLogin::Awake() {
  buttonImage = Find<engine::Image>(*this, m_imagePath, "buttonImage");
  button = Find<engine::Button>(*this, m_buttonPath, "button");
  if (!m_signedInPath.empty()) {
    signedInObject = world().FindPath(m_signedInPath);
    if (!signedInObject)
      engine::Log::Errorf("SocialButtonLogin on '{}': 'signedInObject' = '{}' is not an object of the scene",
                          gameObject().name(), m_signedInPath);
  }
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

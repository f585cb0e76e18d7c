#include "ui/SettingsBindingRow.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/NinjaInput.h"
#include "ui/SettingsPanel.h"

namespace {
engine::Text* TextAt(const engine::Transform& root, const std::string& path) {
  engine::Transform* t = path.empty() ? nullptr : root.Find(path);
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

std::string Joined(const std::vector<std::string>& names, std::string (*display)(const std::string&)) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " / ") + display(n);
  return s.empty() ? "-" : s;
}

}  // namespace

void SettingsBindingRow::Deserialize(const engine::Fields& fields) {
  fields.GetEnum("action", action,
                 {{"jump", InputAction::Jump},
                  {"slide", InputAction::Slide},
                  {"fire", InputAction::Fire},
                  {"pause", InputAction::Pause}});
  fields.Get("label", m_labelPath);
  fields.Get("keyButton", m_keyPath);
  fields.Get("padButton", m_padPath);
}

void SettingsBindingRow::FindParts() {
  if (m_found) return;
  m_found = true;
  m_label = TextAt(transform(), m_labelPath);
  m_keyText = TextAt(transform(), m_keyPath + "/Label");
  m_padText = TextAt(transform(), m_padPath + "/Label");
}

void SettingsBindingRow::Awake() {
  FindParts();
  auto* panel = gameObject().GetComponentInParent<SettingsPanel>();
  auto listen = [&](const std::string& path, bool gamepad) {
    engine::Transform* t = path.empty() ? nullptr : transform().Find(path);
    auto* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (button && panel) button->AddListener([this, panel, gamepad] { panel->BeginRebind(this, gamepad); });
  };
  listen(m_keyPath, false);
  listen(m_padPath, true);
}

void SettingsBindingRow::Redraw(const NinjaInput& input, int listening) {
  FindParts();
  if (m_label) m_label->SetText(ActionText(action));
  if (m_keyText)
    m_keyText->SetText(listening == 1 ? engine::Localization::Get("SETTINGS_PRESS_KEY") : KeysText(input, action));
  if (m_padText)
    m_padText->SetText(listening == 2 ? engine::Localization::Get("SETTINGS_PRESS_BUTTON")
                                      : ButtonsText(input, action));
}

std::string SettingsBindingRow::KeysText(const NinjaInput& input, InputAction a) {
  return Joined(input.KeysOf(a), KeyDisplayName);
}

std::string SettingsBindingRow::ButtonsText(const NinjaInput& input, InputAction a) {
  return Joined(input.ButtonsOf(a), ButtonDisplayName);
}

std::string SettingsBindingRow::KeyDisplayName(const std::string& key) {
  std::string textKey = "KEY_";
  for (char c : key) textKey += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string* text = engine::Localization::Find(textKey);
  return text ? *text : key;
}

std::string SettingsBindingRow::ButtonDisplayName(const std::string& button) {
  if (button == "DPadUp") return "D-pad ↑";
  if (button == "DPadDown") return "D-pad ↓";
  if (button == "DPadLeft") return "D-pad ←";
  if (button == "DPadRight") return "D-pad →";
  if (button == "RightTrigger") return "RT";
  return button;
}

std::string SettingsBindingRow::ActionText(InputAction a) {
  switch (a) {
    case InputAction::Jump:
      return engine::Localization::Get("SETTINGS_ACTION_JUMP");
    case InputAction::Slide:
      return engine::Localization::Get("SETTINGS_ACTION_SLIDE");
    case InputAction::Fire:
      return engine::Localization::Get("SETTINGS_ACTION_FIRE");
    case InputAction::Pause:
      return engine::Localization::Get("SETTINGS_ACTION_PAUSE");
  }
  return {};
}

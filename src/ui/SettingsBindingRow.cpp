/*
 * Shows one action's bindings in numbered text cells and turns a click on a cell into an onRebind
 * call. Deserialize supplies the action and the path prefixes, so it has to run before the cells
 * are looked up; that lookup happens once, in Awake or the first Redraw, whichever comes first.
 * Redraw takes the names from a NinjaInput and passes them through the static display helpers,
 * which need no row. The row stores no bindings itself, so a change shows at the next Redraw.
 */
#include "ui/SettingsBindingRow.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/NinjaInput.h"

namespace {
// Gives null when the path is empty, when nothing is found under root, or when the object has no
// Text; Redraw skips such cells.
engine::Text* TextAt(const engine::Transform& root, const std::string& path) {
  engine::Transform* t = path.empty() ? nullptr : root.Find(path);
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Empty names add no separator either: "W", "", "F5" becomes "W / F5" when display leaves the
// names as they are.
std::string Joined(const std::vector<std::string>& names, std::string (*display)(const std::string&)) {
  std::string s;
  for (const std::string& n : names)
    if (!n.empty()) s += (s.empty() ? "" : " / ") + display(n);
  return s.empty() ? "-" : s;
}

// Slots count from 0 but object names from 1, so "Key" with slot 0 gives "Key1".
std::string CellPath(const std::string& prefix, int slot) { return prefix + std::to_string(slot + 1); }

}  // namespace

SettingsBindingRow::SettingsBindingRow() : m_label(this, "label", "Label") {}

void SettingsBindingRow::Deserialize(const engine::Fields& fields) {
  fields.GetEnum("action", action,
                 {{"jump", InputAction::Jump},
                  {"slide", InputAction::Slide},
                  {"fire", InputAction::Fire},
                  {"pause", InputAction::Pause}});
  fields.Get("keyButton", m_keyPath);
  fields.Get("padButton", m_padPath);
}

// A cell that isn't found is stored as null, which keeps each index equal to its slot number.
// Without m_found a second call would append every cell again.
void SettingsBindingRow::FindParts() {
  if (m_found) return;
  m_found = true;
  for (int i = 0; i < NinjaInput::kKeySlots; ++i)
    m_keyTexts.push_back(TextAt(transform(), CellPath(m_keyPath, i) + "/Label"));
  for (int i = 0; i < NinjaInput::kButtonSlots; ++i)
    m_padTexts.push_back(TextAt(transform(), CellPath(m_padPath, i) + "/Label"));
}

void SettingsBindingRow::Awake() {
  FindParts();
  auto listen = [&](const std::string& path, bool gamepad, int slot) {
    engine::Transform* t = path.empty() ? nullptr : transform().Find(path);
    auto* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (button)
      button->AddListener([this, gamepad, slot] {
        // onRebind is read at the click, not here, so it may be assigned after this Awake has run.
        if (onRebind) onRebind(*this, gamepad, slot);
      });
  };
  for (int i = 0; i < NinjaInput::kKeySlots; ++i) listen(CellPath(m_keyPath, i), false, i);
  for (int i = 0; i < NinjaInput::kButtonSlots; ++i) listen(CellPath(m_padPath, i), true, i);
}

void SettingsBindingRow::Redraw(const NinjaInput& input, int listening, int slot) {
  FindParts();
  if (m_label) m_label->SetText(ActionText(action));
  auto draw = [&](const std::vector<engine::Text*>& cells, const std::vector<std::string>& names, bool gamepad) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!cells[i]) continue;
      // With listening 2 and slot 1, the second gamepad cell shows the prompt, while the second
      // keyboard cell compares against 1 and keeps its name.
      const bool waiting = listening == (gamepad ? 2 : 1) && static_cast<int>(i) == slot;
      // A cell past the end of names counts as an empty slot. The conditional yields a temporary
      // string, which the reference keeps alive for this pass.
      const std::string& name = i < names.size() ? names[i] : std::string();
      if (waiting)
        cells[i]->SetText(engine::Localization::Get("SETTINGS_WAITING_SLOT"));  // the hint says what to press
      else
        cells[i]->SetText(name.empty() ? "-" : (gamepad ? ButtonDisplayName(name) : KeyDisplayName(name)));
    }
  };
  draw(m_keyTexts, input.KeysOf(action), false);
  draw(m_padTexts, input.ButtonsOf(action), true);
}

std::string SettingsBindingRow::KeysText(const NinjaInput& input, InputAction a) {
  return Joined(input.KeysOf(a), KeyDisplayName);
}

std::string SettingsBindingRow::ButtonsText(const NinjaInput& input, InputAction a) {
  return Joined(input.ButtonsOf(a), ButtonDisplayName);
}

std::string SettingsBindingRow::KeyDisplayName(const std::string& key) {
  std::string textKey = "KEY_";
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char can hold.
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

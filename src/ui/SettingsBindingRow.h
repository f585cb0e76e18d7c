// One row of the settings screen's bindings list: an action with its keyboard key slots and its
// gamepad button slots, each a control that starts rebinding that slot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "player/InputAction.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class NinjaInput;

/// Template fields: "action" ("jump", "slide", "fire", "pause"); paths below this object:
/// "label" (the action's name, default "Label"), "keyButton" (default "Key") and "padButton"
/// (default "Pad"): the slot controls are that path with the slot's number ("Key1" .. "Key3",
/// "Pad1", "Pad2"), each with a "Label" text child. A click on one asks the screen that holds
/// the row (onRebind) for the next key or button press for that slot.
class SettingsBindingRow : public engine::Component {
 public:
  InputAction action = InputAction::Jump;
  /// Set by the SettingsPanel above when it wakes: start rebinding this row's slot (gamepad or
  /// keyboard). Without it a click does nothing.
  std::function<void(SettingsBindingRow& row, bool gamepad, int slot)> onRebind;

  SettingsBindingRow();
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;

  /// Writes the action's name and bindings; the cell being rebound (listening: 1 keyboard,
  /// 2 gamepad, 0 none; `slot` its slot) shows the prompt instead.
  void Redraw(const NinjaInput& input, int listening, int slot);

  /// "Up / W / Space" (empty slots left out); "-" when every slot is empty.
  static std::string KeysText(const NinjaInput& input, InputAction action);
  /// "A", "B / D-pad ↓": gamepad buttons as a player reads them.
  static std::string ButtonsText(const NinjaInput& input, InputAction action);
  static std::string ButtonDisplayName(const std::string& button);
  /// A key's name in the player's language where the text table has one ("KEY_SPACE" for
  /// "Space", "KEY_LEFT_SHIFT" for "Left Shift"), else the key's own name ("W", "F5").
  static std::string KeyDisplayName(const std::string& key);
  /// The localised name of the action ("SETTINGS_ACTION_JUMP", ...).
  static std::string ActionText(InputAction action);

 private:
  void FindParts();

  engine::SceneRef<engine::Text> m_label;
  // The slot controls' names are made from these with the slot's number, so they are looked
  // up, not scene references.
  std::string m_keyPath = "Key", m_padPath = "Pad";
  std::vector<engine::Text*> m_keyTexts, m_padTexts;
  bool m_found = false;
};

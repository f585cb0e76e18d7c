// The settings screen, which also serves as the one-time choice of controls before the first
// mission (back action FIRST_GAME_START).
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SettingsSwipeButton.h"
#include "ui/UIPanel.h"

class SettingsBindingRow;
class NinjaInput;

/// Template fields (paths below this object unless said): "backAction"; "leftSwipe",
/// "rightSwipe"; "soundOn", "soundOff", "musicOn", "musicOff" (marks, optional); "soundButton",
/// "musicButton"; "onButtonImage", "offButtonImage" (sprites); "toggleTapToJump",
/// "toggleSwipeToJump"; "toggleSelected", "toggleUnselected" (sprites); on desktop also
/// "cameraShakeToggle" and "fullscreenToggle" (images showing the toggle sprites),
/// "bindingsHint" (a text under the bindings list), "clearBinding" (a control shown only while
/// a slot waits for a press) and any number of SettingsBindingRow objects below the panel.
/// Messages: "SetLeftSwipe", "SetRightSwipe", "SetAllSwipe", "ToggleMusic", "ToggleSound",
/// "SetTapToJump", "SetSwipeToJump", "ToggleCameraShake", "ToggleFullscreen", "ResetBindings",
/// "ClearBinding", "Close".
///
/// Rebinding: a click on one of a row's key or button slots makes the panel wait for the next
/// key (or gamepad button) press, which goes into that slot; the action's other slots keep
/// theirs. A key already bound to another action is refused and the hint says which action
/// has it; the panel keeps waiting. While it waits, the clear control empties the slot (not
/// the action's last one). Escape (the back key) cancels instead of closing the panel, as do
/// closing the panel and a second click on the waiting cell.
class SettingsPanel : public UIPanel {
 public:
  enum class BackAction { TO_MAIN_MENU = 0, UNPAUSE_GAME = 1, FIRST_GAME_START = 2 };
  /// Preference holding whether the camera shakes (1, the default) or not (0).
  static constexpr const char* CAMERA_SHAKE_KEY = "CAMERASHAKE";
  /// Preference holding the swipe scheme: 0 swipes on the left side, 1 on the right, 2 anywhere.
  static constexpr const char* kSwipeKey = "SWIPETYPE";
  BackAction backAction = BackAction::TO_MAIN_MENU;
  std::string onButtonImage, offButtonImage, toggleSelected, toggleUnselected;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  void SetLeftSwipe();
  void SetRightSwipe();
  void SetAllSwipe();
  void ToggleMusic();
  void ToggleSound();
  void SetMusicText();
  void SetSoundText();
  void SetTapToJump();
  void SetSwipeToJump();
  void SetJumpType();
  /// Desktop: turns the camera shake off or on and keeps the choice.
  void ToggleCameraShake();
  /// Applies the stored camera-shake choice (at start-up and when the panel opens).
  static void ApplyCameraShakePreference();
  /// Gives the scene's ninja input the swipe scheme of stored number `stored` (as kSwipeKey;
  /// any other number is the left side) and keeps it.
  static void StoreSwipeScheme(int stored);
  /// Desktop: fullscreen or a window (engine::WindowMode keeps the choice).
  void ToggleFullscreen();

  /// Waits for the next key (gamepad: button) press for one slot of the row's action; the same
  /// cell clicked again cancels.
  void BeginRebind(SettingsBindingRow* row, bool gamepad, int slot = 0);
  void CancelRebind();
  /// Empties the slot that waits for a press (the hint says why when it is the last one).
  void ClearBinding();
  /// Back to the bindings of the ninja's template.
  void ResetBindings();
  bool rebinding() const { return m_rebindRow != nullptr; }
  const std::string& hintText() const { return m_hint; }
  int rebindSlot() const { return m_rebindSlot; }

 private:
  engine::Routine SetUp();
  void SetSwipeButtons(bool left, bool right);
  void DrawToggle(engine::Image* image, bool selected) const;
  /// A tick box: the toggle sprites, and its "Icon" child (the tick) shown only when on.
  void DrawCheck(engine::Image* image, bool on) const;
  void DrawBindings();
  void SetHint(std::string text);
  /// Hands a pressed key or button to the ninja's input; true when it took it.
  bool TryRebind(const std::string& name);
  /// The ninja's input component, or a default one when there is no ninja (drawing only).
  NinjaInput* PlayerInput() const;

  engine::SceneRef<SettingsSwipeButton> leftSwipe{this, "leftSwipe"};
  engine::SceneRef<SettingsSwipeButton> rightSwipe{this, "rightSwipe"};
  engine::SceneRef<engine::Image> soundOn{this, "soundOn", "", engine::RefNeed::Optional};
  engine::SceneRef<engine::Image> soundOff{this, "soundOff", "", engine::RefNeed::Optional};
  engine::SceneRef<engine::Image> musicOn{this, "musicOn", "", engine::RefNeed::Optional};
  engine::SceneRef<engine::Image> musicOff{this, "musicOff", "", engine::RefNeed::Optional};
  engine::SceneRef<engine::Image> soundButton{this, "soundButton"};
  engine::SceneRef<engine::Image> musicButton{this, "musicButton"};
  engine::SceneRef<engine::Image> toggleTapToJump{this, "toggleTapToJump"};
  engine::SceneRef<engine::Image> toggleSwipeToJump{this, "toggleSwipeToJump"};
  engine::SceneRef<engine::Image> cameraShakeToggle{this, "cameraShakeToggle"};
  engine::SceneRef<engine::Image> fullscreenToggle{this, "fullscreenToggle"};
  engine::SceneRef<engine::Text> bindingsHint{this, "bindingsHint"};
  engine::SceneRef<engine::GameObject> clearBinding{this, "clearBinding"};
  std::vector<SettingsBindingRow*> m_rows;
  /// The row waiting for its key (nullptr: none); also holds the keys' moves between controls.
  void SetRebindRow(SettingsBindingRow* row);
  SettingsBindingRow* m_rebindRow = nullptr;
  bool m_rebindGamepad = false;
  int m_rebindSlot = 0;
  bool m_drawnFullscreen = false;
  std::string m_hint;
};

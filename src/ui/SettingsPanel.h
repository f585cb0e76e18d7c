// The settings screen, which also serves as the one-time choice of controls before the first
// mission (back action FIRST_GAME_START).
#pragma once

#include <string>

#include "ui/UIPanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class SettingsSwipeButton;

/// Template fields (paths below this object unless said): "backAction"; "leftSwipe",
/// "rightSwipe"; "soundOn", "soundOff", "musicOn", "musicOff" (marks, optional); "soundButton",
/// "musicButton"; "onButtonImage", "offButtonImage" (sprites); "toggleTapToJump",
/// "toggleSwipeToJump"; "toggleSelected", "toggleUnselected" (sprites); on desktop also
/// "cameraShakeToggle" (an image showing the toggle sprites) and "bindingsText" (the keys).
/// Messages: "SetLeftSwipe", "SetRightSwipe", "SetAllSwipe", "ToggleMusic", "ToggleSound",
/// "SetTapToJump", "SetSwipeToJump", "ToggleCameraShake", "Close".
class SettingsPanel : public UIPanel {
 public:
  enum class BackAction { TO_MAIN_MENU = 0, UNPAUSE_GAME = 1, FIRST_GAME_START = 2 };
  /// Preference holding whether the camera shakes (1, the default) or not (0).
  static constexpr const char* CAMERA_SHAKE_KEY = "CAMERASHAKE";
  BackAction backAction = BackAction::TO_MAIN_MENU;
  std::string onButtonImage, offButtonImage, toggleSelected, toggleUnselected;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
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

 private:
  engine::Routine SetUp();
  void SetSwipeButtons(bool left, bool right);
  void DrawToggle(engine::Image* image, bool selected) const;
  void DrawBindings();

  std::string m_paths[12];
  SettingsSwipeButton *leftSwipe = nullptr, *rightSwipe = nullptr;
  engine::Image *soundOn = nullptr, *soundOff = nullptr, *musicOn = nullptr, *musicOff = nullptr;
  engine::Image *soundButton = nullptr, *musicButton = nullptr, *toggleTapToJump = nullptr,
                *toggleSwipeToJump = nullptr, *cameraShakeToggle = nullptr;
  engine::Text* bindingsText = nullptr;
};

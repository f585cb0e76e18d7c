// The tutorial's screen: the message card that freezes the game between sections, the two side
// overlays shown during play, and the gesture hints; the back key leaves the game.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UISpriteAnim;

/// Template fields: child paths (from the panel) "panelMessage", "submenuText", "messageText",
/// "tutorialIconImage", "leftSidePanel", "rightSidePanel", "swipeUpAnim", "swipeDownAnim",
/// "tapAnim". The card's start control sends "PanelStartPressed", the pause control
/// "TutorialPauseButton".
class TutorialGamePanel : public UIPanel {
 public:
  engine::GameObject* panelMessage = nullptr;
  engine::Text* submenuText = nullptr;
  engine::Text* messageText = nullptr;
  engine::Image* tutorialIconImage = nullptr;
  engine::GameObject* leftSidePanel = nullptr;
  engine::GameObject* rightSidePanel = nullptr;
  UISpriteAnim* swipeUpAnim = nullptr;
  UISpriteAnim* swipeDownAnim = nullptr;
  UISpriteAnim* tapAnim = nullptr;

  /// The end card is showing: its start control leaves for the main menu.
  bool showFinalMessage = false;
  /// The right overlay belongs to the current step (the shooting card's).
  bool rightSidePanelShown = false;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnMessage(std::string_view message) override;

  void PanelStartPressed();
  /// Hides the overlays, shows the card and freezes the game.
  void ShowMessagePanel();
  /// Marks the tutorial as played, gives its 10 gems and shows the end card.
  void ShowFinalMessage();
  void SetSubTitleText(const std::string& text);
  void SetMessageText(const std::string& text);
  /// Shows the sprite as the card icon at its native size.
  void SetImageIcon(const engine::Sprite* sprite);
  void PlaySwipeUp();
  void PlaySwipeDoubleUp();
  void PlaySwipeDown();
  void PlayShootTap();
  void TutorialPauseButton();
  bool BackButtonPressed() override;

  /// Gems the end card gives.
  static constexpr int kTutorialGems = 10;

 private:
  static void SetActive(engine::GameObject* go, bool on);
  static void PlayHint(UISpriteAnim* anim, int loopCount);

  std::string m_paths[9] = {"PanelMessage",      "PanelMessage/Subtitle", "PanelMessage/Message",
                            "PanelMessage/Icon", "LeftSidePanel",         "RightSidePanel",
                            "SwipeUpAnim",       "SwipeDownAnim",         "TapAnim"};
};

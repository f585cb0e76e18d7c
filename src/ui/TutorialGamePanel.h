// The tutorial's screen: the message card that freezes the game between sections, the two side
// overlays shown during play, and the gesture hints, each with a prompt naming the controls of
// the device in use; the back key leaves the game.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/UISpriteAnim.h"
#include "ui/UIPanel.h"

/// What the tutorial's screen asks of the tutorial it shows: the card it is on and the move its
/// start control makes. TutorialManager installs itself when it wakes; without it the screen
/// stays on the first card and its start control moves nothing.
class TutorialProgress {
 public:
  virtual ~TutorialProgress() = default;

  /// The installed tutorial, or the do-nothing one.
  static TutorialProgress& Current();
  /// Installs `progress` for every later call (null: the do-nothing one). The caller keeps it
  /// alive while it is installed.
  static void Install(TutorialProgress* progress);

  /// The card being shown: 0 the first card, 1..4 the sections' cards.
  virtual int Step() const { return 0; }
  /// The first card's start control: on to the first section.
  virtual void StartNextTutorial() {}
};

/// Template fields: child paths (from the panel) "panelMessage", "submenuText", "messageText",
/// "tutorialIconImage", "leftSidePanel", "rightSidePanel", "swipeUpAnim", "swipeDownAnim",
/// "tapAnim", "promptText" (a text on the card, default "PanelMessage/Prompt") and
/// "hintPromptText" (a text shown beside a playing gesture hint, default "HintPrompt"). The
/// card's start control sends "PanelStartPressed", the pause control "TutorialPauseButton".
///
/// The prompts name the moves the card (or the hint) teaches with the controls of the device
/// pressed last: the keys bound now, the gamepad's buttons, or the gestures of the chosen touch
/// scheme (keys and gestures both before anything was pressed for play); they are rewritten
/// whenever the device, a binding or the scheme changes.
///
/// The overlays mark the touch areas of the scheme: the swipe area (the left half, the right half
/// under the mirrored scheme, the whole screen when swipes work anywhere) and, on the shooting
/// card, the fire area. They are the gestures' marks, so a keyboard or gamepad player does not
/// see them, nor a hint's finger (only its prompt); the gesture hints play on the scheme's side.
class TutorialGamePanel : public UIPanel {
 public:
  engine::SceneRef<engine::GameObject> panelMessage{this, "panelMessage", "PanelMessage"};
  engine::SceneRef<engine::Text> submenuText{this, "submenuText", "PanelMessage/Subtitle"};
  engine::SceneRef<engine::Text> messageText{this, "messageText", "PanelMessage/Message"};
  engine::SceneRef<engine::Image> tutorialIconImage{this, "tutorialIconImage", "PanelMessage/Icon"};
  engine::SceneRef<engine::GameObject> leftSidePanel{this, "leftSidePanel", "LeftSidePanel"};
  engine::SceneRef<engine::GameObject> rightSidePanel{this, "rightSidePanel", "RightSidePanel"};
  engine::SceneRef<UISpriteAnim> swipeUpAnim{this, "swipeUpAnim", "SwipeUpAnim"};
  engine::SceneRef<UISpriteAnim> swipeDownAnim{this, "swipeDownAnim", "SwipeDownAnim"};
  engine::SceneRef<UISpriteAnim> tapAnim{this, "tapAnim", "TapAnim"};

  /// The end card is showing: its start control leaves for the main menu.
  bool showFinalMessage = false;
  /// The right overlay belongs to the current step (the shooting card's).
  bool rightSidePanelShown = false;

  void Awake() override;
  void Update() override;
  void OnMessage(std::string_view message) override;

  void PanelStartPressed();
  /// Hides the overlays, shows the card and freezes the game.
  void ShowMessagePanel();
  /// Marks the tutorial as played, gives its 10 gems and shows the end card (its icon is the
  /// tutorial's to set).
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

  /// The prompts as last written.
  const std::string& cardPrompt() const { return m_cardPrompt; }
  const std::string& hintPrompt() const { return m_hintPrompt; }
  bool hintPromptShown() const;
  /// The card's heading (its subtitle) as written; empty on the first and the end card.
  std::string cardHeading() const { return submenuText ? submenuText->text() : std::string(); }
  /// The touch marks shown now, for the report: "swipe" and "fire", each the horizontal span of
  /// its overlay ([from, to], fractions of the screen) or null when hidden, and "hintFinger",
  /// whether a hint's finger is drawn.
  nlohmann::json touchMarks() const;

  /// Gems the end card gives.
  static constexpr int kTutorialGems = 10;

 private:
  static void SetActive(engine::GameObject* go, bool on);
  void PlayHint(UISpriteAnim* anim, int loopCount, int hint);
  /// Rewrites the prompts when what they depend on changed (or `force`).
  void RefreshPrompts(bool force);
  /// Shows the overlays that belong to the device, the scheme and the step, on the scheme's sides.
  void ApplyOverlays();

  engine::SceneRef<engine::Text> m_promptText{this, "promptText", "PanelMessage/Prompt"};
  engine::SceneRef<engine::Text> m_hintPromptText{this, "hintPromptText", "HintPrompt"};
  UISpriteAnim* m_hintAnim = nullptr;
  int m_hint = -1;
  // Play is on (the card hidden): the overlays may show.
  bool m_overlaysOn = false;
  // How far from the centre the template puts the swipe and tap hints.
  float m_swipeHintX = 320.0f, m_tapHintX = 320.0f;
  std::string m_cardPrompt, m_hintPrompt;
  // What the prompts were written for: device, bindings, scheme, jump control, step, end card,
  // hint.
  std::array<int, 7> m_promptKey{-1, -1, -1, -1, -1, -1, -1};
};

/*
 * Switches the tutorial between two states, a card with the time scale at 0 and play with it at 1,
 * and keeps the touch marks and prompts in step with the input device. Control messages arrive in
 * OnMessage; the start control either moves the installed TutorialProgress on from step 0, leaves
 * for the menu from the end card, or hides the card and lets play run. Every hint goes through
 * PlayHint, which relies on the distances measured in Awake. Update polls for changes through
 * RefreshPrompts, which rewrites texts and overlays only when its key differs from the last one.
 */
#include "ui/TutorialGamePanel.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/NinjaInput.h"
#include "presentation/UISpriteAnim.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "ui/ControlPrompt.h"
#include "ui/ScreenFlow.h"

namespace {
TutorialProgress s_noTutorial;
// Not owned. It is never null, because Install swaps null for the do-nothing object, so Current
// can dereference it without a test.
TutorialProgress* s_tutorial = &s_noTutorial;
}  // namespace

TutorialProgress& TutorialProgress::Current() { return *s_tutorial; }
void TutorialProgress::Install(TutorialProgress* progress) { s_tutorial = progress ? progress : &s_noTutorial; }

namespace {
// Accepts null, so callers can pass optional scene objects straight in.
engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

// Stretches the object between two fractions of its parent's width and keeps its vertical anchors;
// 0 to 0.5 covers the left half.
void SetSpan(engine::GameObject* go, float from, float to) {
  if (engine::RectTransform* rect = RectOf(go)) {
    rect->SetAnchorMin({from, rect->anchorMin().y});
    rect->SetAnchorMax({to, rect->anchorMax().y});
  }
}
}  // namespace

void TutorialGamePanel::Awake() {
  if (m_hintPromptText) m_hintPromptText->gameObject().SetActive(false);
  // The card stays as the scene has it (active), so the first push shows it.
  SetActive(leftSidePanel, false);
  SetActive(rightSidePanel, false);
  for (UISpriteAnim* hint : {swipeUpAnim.get(), swipeDownAnim.get(), tapAnim.get()})
    if (hint) SetActive(&hint->gameObject(), false);
  // Only the distance is kept, as PlayHint picks the sign from the scheme: a hint placed at -320
  // or at 320 gives 320. Without a rect the default stays. The swipe-down hint uses this distance
  // too.
  if (engine::RectTransform* r = RectOf(swipeUpAnim ? &swipeUpAnim->gameObject() : nullptr))
    m_swipeHintX = std::abs(r->anchoredPosition().x);
  if (engine::RectTransform* r = RectOf(tapAnim ? &tapAnim->gameObject() : nullptr))
    m_tapHintX = std::abs(r->anchoredPosition().x);
}

void TutorialGamePanel::OnMessage(std::string_view message) {
  if (message == "PanelStartPressed")
    PanelStartPressed();
  else if (message == "TutorialPauseButton")
    TutorialPauseButton();
}

void TutorialGamePanel::SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void TutorialGamePanel::PanelStartPressed() {
  // Tested before the step, so a press on the end card reaches the menu whatever step the tutorial
  // reports.
  if (showFinalMessage) {
    ScreenFlow::Current().MenuFromTutorial();
    return;
  }
  // The card and the time scale are left alone here; what follows is up to the tutorial. With the
  // do-nothing object the step is always 0, so the press has no effect.
  if (TutorialProgress::Current().Step() == 0) {
    TutorialProgress::Current().StartNextTutorial();
    return;
  }
  SetActive(panelMessage, false);
  // Set before ApplyOverlays, which reads it to decide whether marks may show.
  m_overlaysOn = true;
  ApplyOverlays();
  engine::Time::timeScale = 1.0f;
}

void TutorialGamePanel::ShowMessagePanel() {
  m_overlaysOn = false;
  ApplyOverlays();
  SetActive(panelMessage, true);
  engine::Time::timeScale = 0.0f;
}

// Each call adds the gems again, so it belongs once at the end of a run. Setting showFinalMessage
// also changes the prompt key, which makes the next refresh blank the card's prompt.
void TutorialGamePanel::ShowFinalMessage() {
  DataStorage::SetTutorialPlayed();
  PlayerStats::PlayerGemsIncrement(kTutorialGems);
  showFinalMessage = true;
  // The last lesson's heading gives way: the end card's message speaks for itself.
  SetSubTitleText("");
  SetMessageText(engine::Localization::FormatCount("TUTORIAL_END_MESSAGE", kTutorialGems));
  ShowMessagePanel();
}

void TutorialGamePanel::SetSubTitleText(const std::string& text) {
  if (submenuText) submenuText->SetText(text);
}

void TutorialGamePanel::SetMessageText(const std::string& text) {
  if (messageText) messageText->SetText(text);
}

void TutorialGamePanel::SetImageIcon(const engine::Sprite* sprite) {
  if (!tutorialIconImage) return;
  tutorialIconImage->SetSprite(sprite);
  // Follows SetSprite because the native size is that of the sprite just set.
  tutorialIconImage->SetNativeSize();
}

// Places and starts one hint, then records it so that RefreshPrompts can show its prompt for as
// long as the hint's object is active. With a null animation nothing changes, and an earlier hint
// stays the recorded one. A loopCount of 0 keeps the animation's own count.
void TutorialGamePanel::PlayHint(UISpriteAnim* anim, int loopCount, int hint) {
  if (!anim) return;
  // On the side of the screen where the scheme takes the hinted gesture.
  const NinjaInput* input = NinjaInput::_instance;
  const SwipeDetectScreen scheme = input ? input->swipeDetectScreen : SwipeDetectScreen::Left;
  if (engine::RectTransform* rect = RectOf(&anim->gameObject())) {
    const bool tap = anim == tapAnim.get();
    // With both distances at 320, Left puts a swipe at -320 and a tap at 320, Right swaps the two,
    // and All centres the swipe at 0 but leaves the tap at 320.
    float x = tap ? m_tapHintX : -m_swipeHintX;
    if (scheme == SwipeDetectScreen::Right) x = -x;
    if (scheme == SwipeDetectScreen::All && !tap) x = 0.0f;
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
  }
  anim->gameObject().SetActive(true);
  if (loopCount > 0) anim->SetLoopCount(loopCount);
  anim->PlayAnim(true);
  m_hintAnim = anim;
  m_hint = hint;
  // Beside the hint: under it, at its x.
  if (m_hintPromptText) {
    auto* from = anim->gameObject().GetComponent<engine::RectTransform>();
    auto* to = m_hintPromptText->gameObject().GetComponent<engine::RectTransform>();
    if (from && to) to->SetAnchoredPosition({from->anchoredPosition().x, to->anchoredPosition().y});
  }
  // Forced, because playing the same hint twice leaves the key unchanged.
  RefreshPrompts(true);
}

// The single and the double swipe share one animation, so each passes its loop count explicitly;
// otherwise a count set by the other could remain.
void TutorialGamePanel::PlaySwipeUp() { PlayHint(swipeUpAnim, 1, static_cast<int>(ControlPrompt::Hint::SwipeUp)); }
void TutorialGamePanel::PlaySwipeDoubleUp() {
  PlayHint(swipeUpAnim, 2, static_cast<int>(ControlPrompt::Hint::SwipeDoubleUp));
}
void TutorialGamePanel::PlaySwipeDown() {
  PlayHint(swipeDownAnim, 0, static_cast<int>(ControlPrompt::Hint::SwipeDown));
}
void TutorialGamePanel::PlayShootTap() { PlayHint(tapAnim, 0, static_cast<int>(ControlPrompt::Hint::ShootTap)); }

bool TutorialGamePanel::hintPromptShown() const {
  return m_hintPromptText && m_hintPromptText->gameObject().activeSelf();
}

nlohmann::json TutorialGamePanel::touchMarks() const {
  auto span = [](engine::GameObject* go) {
    engine::RectTransform* rect = RectOf(go);
    // A default-constructed json value is null, which is how a hidden overlay is reported,
    // including one hidden by an inactive parent.
    if (!go || !rect || !go->activeInHierarchy()) return nlohmann::json();
    return nlohmann::json::array({rect->anchorMin().x, rect->anchorMax().x});
  };
  bool finger = false;
  for (UISpriteAnim* hint : {swipeUpAnim.get(), swipeDownAnim.get(), tapAnim.get()}) {
    engine::Image* image = hint ? hint->gameObject().GetComponent<engine::Image>() : nullptr;
    // The image must be enabled as well as active: with keys or a gamepad the hint's object still
    // plays, but ApplyOverlays has switched its image off.
    finger = finger || (image && image->isActiveAndEnabled());
  }
  return {{"swipe", span(leftSidePanel)}, {"fire", span(rightSidePanel)}, {"hintFinger", finger}};
}

void TutorialGamePanel::Update() { RefreshPrompts(false); }

void TutorialGamePanel::RefreshPrompts(bool force) {
  const NinjaInput* input = NinjaInput::_instance;
  const engine::InputDevice device = engine::Input::lastDevice();
  const bool hintPlaying = m_hintAnim && m_hintAnim->gameObject().activeSelf();
  // Done before the key test, because a hint that ends changes nothing in the key: m_hint keeps
  // its last value. Comparing first avoids setting the same state on every update.
  if (m_hintPromptText && m_hintPromptText->gameObject().activeSelf() != hintPlaying)
    m_hintPromptText->gameObject().SetActive(hintPlaying);
  const int scheme = input ? static_cast<int>(input->swipeDetectScreen) : -1;
  // Whatever the prompt texts depend on has to be in this key, or they go stale when it changes.
  // The end card entry is 0 or 1, so the first call always differs from the initial key of -1
  // values and writes the texts.
  const std::array<int, 7> key = {
      static_cast<int>(device),           NinjaInput::bindingsVersion(), scheme, DataStorage::jumpControlSetting(),
      TutorialProgress::Current().Step(), showFinalMessage ? 1 : 0,      m_hint};
  if (!force && key == m_promptKey) return;
  m_promptKey = key;
  ApplyOverlays();
  m_cardPrompt = showFinalMessage ? std::string()
                                  : ControlPrompt::ForTutorialStep(TutorialProgress::Current().Step(), device, input);
  if (m_promptText) m_promptText->SetText(m_cardPrompt);
  // m_hint is -1 until the first hint plays, and that value must not be cast to a Hint.
  m_hintPrompt =
      m_hint < 0 ? std::string() : ControlPrompt::ForHint(static_cast<ControlPrompt::Hint>(m_hint), device, input);
  if (m_hintPromptText) m_hintPromptText->SetText(m_hintPrompt);
}

// Runs when play starts or stops and when the prompt key changes. rightSidePanelShown is not part
// of that key, so it has to be set before the call that starts play to count from the outset.
void TutorialGamePanel::ApplyOverlays() {
  const NinjaInput* input = NinjaInput::_instance;
  const engine::InputDevice device = engine::Input::lastDevice();
  // No device yet counts as touch, so the marks show until a key or a gamepad is used.
  const bool gestures = device == engine::InputDevice::Touch || device == engine::InputDevice::None;
  const SwipeDetectScreen scheme = input ? input->swipeDetectScreen : SwipeDetectScreen::Left;
  const bool on = m_overlaysOn && gestures;
  SetActive(leftSidePanel, on);
  // Swipes anywhere leave no fire area to mark (a right swipe throws).
  SetActive(rightSidePanel, on && rightSidePanelShown && scheme != SwipeDetectScreen::All);
  // The spans are set even while the overlays are hidden, so they are right when shown next. All
  // leaves the right overlay's span alone, since that overlay is hidden under it.
  switch (scheme) {
    case SwipeDetectScreen::Left:
      SetSpan(leftSidePanel, 0.0f, 0.5f);
      SetSpan(rightSidePanel, 0.5f, 1.0f);
      break;
    case SwipeDetectScreen::Right:
      SetSpan(leftSidePanel, 0.5f, 1.0f);
      SetSpan(rightSidePanel, 0.0f, 0.5f);
      break;
    case SwipeDetectScreen::All:
      SetSpan(leftSidePanel, 0.0f, 1.0f);
      break;
  }
  // A hint's finger is a gesture's: with keys or a pad only its prompt shows, for as long.
  for (UISpriteAnim* hint : {swipeUpAnim.get(), swipeDownAnim.get(), tapAnim.get()})
    if (engine::Image* image = hint ? hint->gameObject().GetComponent<engine::Image>() : nullptr)
      if (image->enabled() != gestures) image->SetEnabled(gestures);
}

void TutorialGamePanel::TutorialPauseButton() { engine::Log::Info("Pause Button Pressed"); }

bool TutorialGamePanel::BackButtonPressed() {
  ScreenFlow::Current().QuitGame();
  return true;
}

/*
 * Plays the title sequence: Start launches the ninja's dash, Update counts unscaled time and
 * starts the StartWhiteout routine once, and FinishWhiteout sets the end state. The routine
 * normally ends in FinishWhiteout; OnEnable calls it instead when the panel returns with the loop
 * ended but the flash unfinished.
 */
#include "ui/IntroPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/HXSpriteAnimator.h"
#include "ui/ScreenFlow.h"
#include "ui/SerializedTweenSettings.h"

void IntroPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  if (fields.Has("rectSettings")) rectSettings.Deserialize(fields.Child("rectSettings"));
}

void IntroPanel::Awake() {
  if (m_whiteOutImage) m_whiteStart = m_whiteOutImage->color();
}

void IntroPanel::Start() {
  if (!m_ninjaRect) return;
  SerializedTweenSettings dash;
  dash.duration = 2.5f;
  dash.easing = engine::SerializedEasing(engine::Ease::Curve::Exponential, engine::Ease::Mode::In);
  dash.RectTweenTo(*m_ninjaRect, rectSettings, nullptr, 0.0f, true);
}

void IntroPanel::Update() {
  m_runTime += engine::Time::unscaledDeltaTime;
  if (!m_stoppedLoop && m_runTime > kLoopSeconds) {
    m_stoppedLoop = true;
    if (introAnimator) introAnimator->SetTrigger("EndIntroLoop");
    StartRoutine(StartWhiteout());
  }
}

engine::Routine IntroPanel::StartWhiteout() {
  co_await engine::WaitForSecondsRealtime{0.75f};
  if (!m_whiteOutImage) co_return;
  const engine::Color start = m_whiteStart;
  engine::Color end = start;
  end.a = 1.0f;
  m_whiteOutImage->gameObject().SetActive(true);
  // Gains 1.5 per real second, so the fade to opaque takes about 0.67 s. The loop stops short of
  // 1, which is why the end colour is set once more after it.
  for (float i = 0.0f; i < 1.0f; i += 1.5f * engine::Time::unscaledDeltaTime) {
    m_whiteOutImage->SetColor(engine::Color::Lerp(start, end, i));
    co_await engine::NextFrame{};
  }
  m_whiteOutImage->SetColor(end);
  for (engine::GameObject* go : m_hideAfterWhiteout)
    if (go) go->SetActive(false);
  co_await engine::WaitForSecondsRealtime{0.25f};
  for (float i = 0.0f; i <= 1.0f; i += 2.0f * engine::Time::unscaledDeltaTime) {
    m_whiteOutImage->SetColor(engine::Color::Lerp(end, start, i));
    // The title shrinks as the flash clears: scale 4 at i = 0, 2.5 at 0.5, near 1 at the end.
    // FinishWhiteout then sets exactly 1.
    const float s = (1.0f - i) * 3.0f + 1.0f;
    if (m_titleImage) m_titleImage->SetLocalScale({s, s});
    co_await engine::NextFrame{};
  }
  FinishWhiteout();
}

// Repeats the hiding of the pieces because OnEnable can call it when the routine was cut off
// before it got that far.
void IntroPanel::FinishWhiteout() {
  m_whiteoutDone = true;
  for (engine::GameObject* go : m_hideAfterWhiteout)
    if (go) go->SetActive(false);
  if (m_titleImage) m_titleImage->SetLocalScale({1.0f, 1.0f});
  if (m_whiteOutImage) m_whiteOutImage->SetColor(m_whiteStart);
}

void IntroPanel::OnEnable() {
  UIPanel::OnEnable();
  if (m_stoppedLoop && !m_whiteoutDone) FinishWhiteout();
}

bool IntroPanel::BackButtonPressed() {
  ScreenFlow::Current().ShowQuitPopup();
  return true;
}

/*
 * Runs the win or lose sequence as a routine, both opening with the fade made by BeginFade and
 * StepFade. The fade counts unscaled time; at its end StepFade leaves the level and sets the time
 * scale to 1, which the waits and animations after it rely on. The last step lets the matching
 * result panel show its next button.
 */
#include "ui/GameOverOverlay.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "level/MissionRun.h"
#include "presentation/HXSpriteAnimation.h"
#include "presentation/HXSpriteAnimator.h"
#include "ui/EndlessFinishPanel.h"
#include "ui/FailedPanel.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"
#include "ui/WinPanel.h"

void GameOverOverlay::Deserialize(const engine::Fields& fields) {
  fields.Get("ninjaStartPos", ninjaStartPos);
  fields.Get("ninjaEndPos", ninjaEndPos);
}

void GameOverOverlay::Awake() { ScreenFlow::Current().AdoptGameOverOverlay(this); }

void GameOverOverlay::ShowWinOverlay(bool endless) {
  // Two sequences at once would fight over the backdrop and the ninja, so the one in progress is
  // stopped.
  StopRoutine(m_routine);
  m_routine = StartRoutine(DoShowWinOverlay(endless));
}

void GameOverOverlay::ShowLoseOverlay(bool endless) {
  StopRoutine(m_routine);
  m_routine = StartRoutine(DoShowLoseOverlay(endless));
}

void GameOverOverlay::SetAlpha(float alpha) {
  // Kept even without a background, so backdropAlpha() still follows the fade.
  m_alpha = alpha;
  if (!background) return;
  engine::Color c = background->color();
  c.a = alpha;
  background->SetColor(c);
}

void GameOverOverlay::BeginFade() {
  m_done = false;
  ResultPanelParts::SetActive(shine, false);
  if (ninja) {
    ninja->transform().SetLocalPosition(ninjaStartPos);
    // The tween lasts as long as the fade, one real second. Without a tween engine the ninja
    // stands at its end position at once.
    if (engine::TweenEngine* tweens = engine::TweenEngine::instance())
      tweens->LocalPosition(ninja->transform(), ninjaEndPos, 1.0f).SetIgnoreTimeScale(true);
    else
      ninja->transform().SetLocalPosition(ninjaEndPos);
  }
  PlayNinja("ninja_jump_finish", true);
  m_t = 0.0f;
  SetAlpha(0.0f);
}

bool GameOverOverlay::StepFade() {
  m_t += engine::Time::unscaledDeltaTime;
  // The alpha equals the seconds passed, 0.25 after a quarter second. The first frame beyond 1 s
  // ends the fade.
  if (m_t <= 1.0f) {
    SetAlpha(m_t);
    return false;
  }
  SetAlpha(1.0f);
  // The level is left only once the backdrop has reached full alpha.
  MissionRun::Current().LeaveLevel();
  engine::Time::timeScale = 1.0f;
  return true;
}

engine::Routine GameOverOverlay::DoShowWinOverlay(bool endless) {
  BeginFade();
  co_await engine::NextFrame{};
  while (!StepFade()) co_await engine::NextFrame{};
  PlayNinja("win_ninja", false);
  // An animation of 12 sprites at 10 per second gives 1.2 + 0.1 = 1.3 s before the shine.
  co_await engine::WaitForSeconds{Length("win_ninja") + 0.1f};
  ResultPanelParts::SetActive(shine, true);
  if (shineAnimator) shineAnimator->PlayAnim("win_shine", false);
  m_done = true;
  m_doneFrame = engine::Time::frameCount;
  if (endless)
    EndlessFinishPanel::ShowNextButton();
  else
    WinPanel::ShowNextButton();
}

engine::Routine GameOverOverlay::DoShowLoseOverlay(bool endless) {
  BeginFade();
  co_await engine::NextFrame{};
  while (!StepFade()) co_await engine::NextFrame{};
  // Unlike the win sequence, this one does not wait for the ninja's animation to end before it
  // shows the next button.
  PlayNinja("lose_ninja", false);
  m_done = true;
  m_doneFrame = engine::Time::frameCount;
  if (endless)
    EndlessFinishPanel::ShowNextButton();
  else
    FailedPanel::ShowNextButton();
}

void GameOverOverlay::PlayNinja(std::string_view anim, bool realTime) {
  m_ninjaAnimName.assign(anim);
  if (ninjaAnimator) ninjaAnimator->PlayAnim(anim, realTime);
}

float GameOverOverlay::Length(std::string_view anim) {
  const HXSpriteAnimation* a = HXSpriteAnimation::Load(anim);
  // A missing or empty animation counts as 0 s, and the lower bound on the rate below prevents a
  // division by zero.
  if (!a || a->sprites.empty()) return 0.0f;
  return static_cast<float>(a->sprites.size()) / std::max(0.01f, a->framesPerSec);
}

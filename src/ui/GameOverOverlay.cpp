#include "ui/GameOverOverlay.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "presentation/HXSpriteAnimation.h"
#include "ui/EndlessFinishPanel.h"
#include "ui/FailedPanel.h"
#include "ui/ResultPanelParts.h"
#include "ui/WinPanel.h"

namespace {
constexpr const char* kKeys[3] = {"background", "ninja", "shine"};

engine::Image* ImageOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Image>() : nullptr; }
}  // namespace

void GameOverOverlay::Deserialize(const engine::Fields& fields) {
  for (int i = 0; i < 3; ++i) fields.Get(kKeys[i], m_names[i]);
  fields.Get("ninjaStartPos", ninjaStartPos);
  fields.Get("ninjaEndPos", ninjaEndPos);
}

void GameOverOverlay::Awake() {
  engine::GameObject& go = gameObject();
  background = ImageOf(ResultPanelParts::Object(go, m_names[0], kKeys[0]));
  ninja = ResultPanelParts::Object(go, m_names[1], kKeys[1]);
  shine = ResultPanelParts::Object(go, m_names[2], kKeys[2]);
  m_ninjaFlip.image = ImageOf(ninja);
  m_shineFlip.image = ImageOf(shine);
  if (GameManager::instance && !GameManager::instance->gameOverOverlay) GameManager::instance->gameOverOverlay = this;
}

void GameOverOverlay::Update() {
  Advance(m_ninjaFlip);
  Advance(m_shineFlip);
}

void GameOverOverlay::ShowWinOverlay(bool endless) {
  StopRoutine(m_routine);
  m_routine = StartRoutine(DoShowWinOverlay(endless));
}

void GameOverOverlay::ShowLoseOverlay(bool endless) {
  StopRoutine(m_routine);
  m_routine = StartRoutine(DoShowLoseOverlay(endless));
}

void GameOverOverlay::SetAlpha(float alpha) {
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
    if (engine::TweenEngine* tweens = engine::TweenEngine::instance())
      tweens->LocalPosition(ninja->transform(), ninjaEndPos, 1.0f).SetIgnoreTimeScale(true);
    else
      ninja->transform().SetLocalPosition(ninjaEndPos);
  }
  Play(m_ninjaFlip, "ninja_jump_finish", true);
  m_t = 0.0f;
  SetAlpha(0.0f);
}

bool GameOverOverlay::StepFade() {
  m_t += engine::Time::unscaledDeltaTime;
  if (m_t <= 1.0f) {
    SetAlpha(m_t);
    return false;
  }
  SetAlpha(1.0f);
  LevelManager::EndLevel();
  engine::Time::timeScale = 1.0f;
  return true;
}

engine::Routine GameOverOverlay::DoShowWinOverlay(bool endless) {
  BeginFade();
  co_await engine::NextFrame{};
  while (!StepFade()) co_await engine::NextFrame{};
  Play(m_ninjaFlip, "win_ninja", false);
  co_await engine::WaitForSeconds{Length(m_ninjaFlip.anim) + 0.1f};
  ResultPanelParts::SetActive(shine, true);
  Play(m_shineFlip, "win_shine", false);
  m_done = true;
  m_doneFrame = engine::Time::frameCount;
  if (endless) EndlessFinishPanel::ShowNextButton();
  else WinPanel::ShowNextButton();
}

engine::Routine GameOverOverlay::DoShowLoseOverlay(bool endless) {
  BeginFade();
  co_await engine::NextFrame{};
  while (!StepFade()) co_await engine::NextFrame{};
  Play(m_ninjaFlip, "lose_ninja", false);
  m_done = true;
  m_doneFrame = engine::Time::frameCount;
  if (endless) EndlessFinishPanel::ShowNextButton();
  else FailedPanel::ShowNextButton();
}

void GameOverOverlay::Play(Flip& flip, std::string_view anim, bool realTime) {
  if (&flip == &m_ninjaFlip) m_ninjaAnimName = std::string(anim);
  flip.anim = HXSpriteAnimation::Load(anim);
  flip.time = 0.0f;
  flip.realTime = realTime;
  Advance(flip);
}

void GameOverOverlay::Advance(Flip& flip) {
  if (!flip.anim || flip.anim->sprites.empty()) return;
  flip.time += flip.realTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
  const int count = static_cast<int>(flip.anim->sprites.size());
  int frame = static_cast<int>(flip.time * std::max(0.01f, flip.anim->framesPerSec));
  if (frame >= count) {
    if (flip.anim->loop) {
      const int reset = std::clamp(flip.anim->loopResetIndex, 0, count - 1);
      frame = reset + (frame - count) % std::max(1, count - reset);
    } else {
      frame = count - 1;
    }
  }
  if (flip.image) flip.image->SetOverrideSprite(flip.anim->sprites[static_cast<size_t>(frame)]);
}

float GameOverOverlay::Length(const HXSpriteAnimation* anim) {
  if (!anim || anim->sprites.empty()) return 0.0f;
  return static_cast<float>(anim->sprites.size()) / std::max(0.01f, anim->framesPerSec);
}

/*
 * Shows the level-up result and holds back the collect control until the intro animation reports
 * its end. OnEnable subscribes to that event, ShowPanel fills the texts and starts the animation,
 * and the control's "PlayOutro" message leads through PlayOutro to ScreenFlow.
 */
#include "ui/LevelUpPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "presentation/UISpriteAnimation.h"
#include "progress/PlayerStats.h"
#include "services/SoundEffects.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"

void LevelUpPanel::OnEnable() {
  // A zero handle means not subscribed, so enabling twice adds one handler; OnDisable resets it to
  // let the next enable subscribe again.
  if (spriteAnimationIntro && m_listener == 0)
    m_listener = spriteAnimationIntro->OnAnimationFinished.Add([this] { ShowCollectButton(); });
}

void LevelUpPanel::OnDisable() {
  if (spriteAnimationIntro && m_listener != 0) spriteAnimationIntro->OnAnimationFinished.Remove(m_listener);
  m_listener = 0;
}

void LevelUpPanel::OnMessage(std::string_view message) {
  if (message == "PlayOutro") PlayOutro();
}

void LevelUpPanel::ShowPanel(int gemAmount) {
  SoundEffects::PlaySoundFX(SoundEffects::soundList.levelUp);
  if (spriteAnimationIntro) spriteAnimationIntro->gameObject().SetActive(true);
  // Hidden before the animation starts, because without an animation ShowCollectButton runs at
  // once and must have the last word.
  ResultPanelParts::SetActive(nextButton, false);
  ResultPanelParts::SetText(numberText, engine::Localization::FormatCount("NUMBER_OF_GEMS_MESSAGE", gemAmount));
  if (spriteAnimationIntro)
    spriteAnimationIntro->Play();
  else
    ShowCollectButton();  // no animation to wait for
  ResultPanelParts::SetText(levelUpNumberText, std::to_string(PlayerStats::GetExperienceLevel()));
}

void LevelUpPanel::ShowCollectButton() { ResultPanelParts::SetActive(nextButton, true); }

bool LevelUpPanel::collectShowing() const { return nextButton && nextButton->activeSelf(); }

void LevelUpPanel::PlayOutro() {
  ResultPanelParts::SetActive(nextButton, false);
  CloseLevelUp();
}

void LevelUpPanel::CloseLevelUp() { ScreenFlow::Current().InGameToUpdate(); }

#include "ui/ContinueCountdownPanel.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/SoundEffects.h"
#include "ui/SocialPanelLabels.h"

void ContinueCountdownPanel::Deserialize(const engine::Fields& fields) { fields.Get("countdownNumber", m_numberName); }

void ContinueCountdownPanel::Awake() {
  countdownNumber = SocialPanelLabels::Find(gameObject(), m_numberName, "countdownNumber");
}

void ContinueCountdownPanel::StartCountdown() {
  StopRoutine(m_routine);
  m_routine = StartRoutine(Countdown());
}

void ContinueCountdownPanel::Show(int number) {
  m_shown = number;
  if (countdownNumber) countdownNumber->SetText(std::to_string(number));
}

engine::Routine ContinueCountdownPanel::Countdown() {
  Show(3);
  co_await WaitForRealSeconds(1.0f);
  Show(2);
  SoundEffects::PlaySoundFX(SoundEffects::soundList.countDown);
  co_await WaitForRealSeconds(1.0f);
  Show(1);
  SoundEffects::PlaySoundFX(SoundEffects::soundList.countDown);
  co_await WaitForRealSeconds(1.0f);
  engine::Time::timeScale = 1.0f;
  SoundEffects::PlaySoundFX(SoundEffects::soundList.countDown);
  gameObject().SetActive(false);
}

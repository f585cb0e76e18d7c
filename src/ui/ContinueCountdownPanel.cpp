/*
 * Counts down on real time in a routine that sets the game running again at its end. Each start
 * first stops the routine before it, so two never run together, and m_shown keeps the number
 * across a Hold.
 */
#include "ui/ContinueCountdownPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/SoundEffects.h"

void ContinueCountdownPanel::StartCountdown() {
  StopRoutine(m_routine);
  m_routine = StartRoutine(Countdown(3));
}

void ContinueCountdownPanel::Hold() {
  StopRoutine(m_routine);
  m_routine = 0;
}

void ContinueCountdownPanel::ResumeCountdown() {
  StopRoutine(m_routine);
  // A countdown held at 2 starts again at 2; the initial 0 falls back to 3.
  m_routine = StartRoutine(Countdown(m_shown >= 1 && m_shown <= 3 ? m_shown : 3));
}

void ContinueCountdownPanel::Show(int number) {
  m_shown = number;
  if (countdownNumber) countdownNumber->SetText(std::to_string(number));
}

engine::Routine ContinueCountdownPanel::Countdown(int from) {
  // The sound marks 2, 1 and the end; 3 comes silently.
  for (int n = from; n >= 1; --n) {
    Show(n);
    if (n < 3) SoundEffects::PlaySoundFX(SoundEffects::soundList.countDown);
    co_await WaitForRealSeconds(1.0f);
  }
  // Cleared as the routine finishes, so a later stop does not name an ended one.
  m_routine = 0;
  engine::Time::timeScale = 1.0f;
  SoundEffects::PlaySoundFX(SoundEffects::soundList.countDown);
  gameObject().SetActive(false);
}

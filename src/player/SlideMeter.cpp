/*
 * Keeps a charge that Update drains while the sliding flag is set and refills otherwise, then
 * shows as a fraction on the bar. Running empty does not clear the flag, so refilling waits for
 * StopSlide or ResetMeter.
 */
#include "player/SlideMeter.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "level/RunState.h"
#include "progress/PlayerStats.h"

void SlideMeter::ResetMeter() {
  m_isSliding = false;
  // Level 2 gives 3 seconds of charge, which drains in 0.6 s.
  m_fullChargeTime = RunState::tutorialMode ? 11.0f : static_cast<float>(PlayerStats::PlayerSlideLevel() + 1);
  if (slider) slider->SetFillAmount(1.0f);
  m_currentChargeTime = m_fullChargeTime;
}

bool SlideMeter::StartSlide() {
  if (m_currentChargeTime < m_minSlideTime) return false;
  m_isSliding = true;
  return true;
}

// Looser than StartSlide: a charge of 0.4 passes here but cannot start a slide.
bool SlideMeter::CanSlide() const { return m_currentChargeTime > std::numeric_limits<float>::denorm_min(); }

void SlideMeter::Update() {
  const float dt = engine::Time::deltaTime;
  if (m_isSliding && m_currentChargeTime > 0.0f)
    m_currentChargeTime = std::max(m_currentChargeTime - kDrainPerSecond * dt, 0.0f);
  else if (!m_isSliding && m_currentChargeTime < m_fullChargeTime)
    m_currentChargeTime = std::min(m_currentChargeTime + dt, m_fullChargeTime);
  if (slider && m_currentChargeTime <= m_fullChargeTime && m_fullChargeTime > 0.0f)
    slider->SetFillAmount(m_currentChargeTime / m_fullChargeTime);
}

/*
 * Keeps the charge in seconds: Fire takes one star's worth and blocks refilling until StopFiring,
 * and Update adds game time and redraws the bar when the whole-star count changes.
 */
#include "player/ShurikenMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "level/RunState.h"
#include "progress/PlayerStats.h"

void ShurikenMeter::ResetMeter() {
  m_isFiring = false;
  // Level 3 gives 2 × 3 + 5 = 11 stars, each worth about 0.45 seconds.
  m_maxFireCount = RunState::tutorialMode ? 17 : 2 * PlayerStats::PlayerShurikenLevel() + 5;
  if (slider) slider->SetFillAmount(1.0f);
  m_currentChargeTime = m_fullChargeTime;
  m_chargePerStar = m_fullChargeTime / static_cast<float>(m_maxFireCount);
  // No real star count is -1, so the next Update redraws the bar.
  m_lastRoundedTime = -1;
}

bool ShurikenMeter::Fire() {
  if (m_currentChargeTime < m_chargePerStar) return false;
  m_currentChargeTime -= m_chargePerStar;
  m_isFiring = true;
  return true;
}

int ShurikenMeter::stars() const {
  return m_chargePerStar > 0.0f ? static_cast<int>(std::floor(m_currentChargeTime / m_chargePerStar)) : 0;
}

void ShurikenMeter::Update() {
  if (!m_isFiring && m_currentChargeTime < m_fullChargeTime)
    m_currentChargeTime = std::min(m_currentChargeTime + engine::Time::deltaTime, m_fullChargeTime);
  const int s = stars();
  if (s != m_lastRoundedTime) {
    // The bar moves in whole stars: at 0.5 seconds per star, 7 stars fill 0.5 × 7 / 5 = 0.7.
    if (slider) slider->SetFillAmount(m_chargePerStar * static_cast<float>(s) / m_fullChargeTime);
    m_lastRoundedTime = s;
  }
}

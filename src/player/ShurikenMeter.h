// The bar of stars that rations shuriken throws; refills over time while no throw is held.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"

namespace engine {}

/// On the ninja's object. Charge is in seconds of refill, 0 to 5; one throw costs 5 ÷ stars.
/// Template field "slider": scene path of the UI bar (optional; the level loader may set
/// `slider` instead).
class ShurikenMeter : public engine::Component {
 public:
  static constexpr float m_fullChargeTime = 5.0f;

  int m_maxFireCount = 5;
  float m_currentChargeTime = m_fullChargeTime;
  float m_chargePerStar = 1.0f;
  bool m_isFiring = false;
  int m_lastRoundedTime = -1;
  engine::SceneRef<engine::Image> slider{this, "slider", "", engine::RefNeed::Optional, engine::RefFrom::Scene};

  void Update() override;

  /// Stars = 2 × shuriken upgrade level + 5 (17 in the tutorial); a full bar.
  void ResetMeter();
  /// Takes one star's charge when there is one; the meter then waits for the fire input to end.
  bool Fire();
  void StopFiring() { m_isFiring = false; }
  bool IsFiring() const { return m_isFiring; }
  /// Whole stars available now.
  int stars() const;

 private:
};

// The bar that rations sliding: drains while the ninja slides, refills while it does not.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"

namespace engine {}

/// On the ninja's object; driven by the ninja (reset, start, stop) and by its own per-frame
/// update. Charge is in seconds of refill: it drains at 5 per second and refills at 1 per
/// second. Template field "slider": the scene path of the UI bar (optional; the level loader
/// may set `slider` instead).
class SlideMeter : public engine::Component {
 public:
  static constexpr float kDrainPerSecond = 5.0f;

  float m_fullChargeTime = 1.0f;
  float m_currentChargeTime = 1.0f;
  bool m_isSliding = false;
  engine::SceneRef<engine::Image> slider{this, "slider", "", engine::RefNeed::Optional, engine::RefFrom::Scene};

  void Update() override;

  /// Capacity = slide upgrade level + 1 (11 in the tutorial), full charge, not sliding.
  void ResetMeter();
  /// Starts a slide when the charge is at least m_minSlideTime.
  bool StartSlide();
  /// Charge left (above 0).
  bool CanSlide() const;
  void StopSlide() { m_isSliding = false; }
  bool IsSliding() const { return m_isSliding; }
  float minSlideTime() const { return m_minSlideTime; }

 private:
  const float m_minSlideTime = 1.0f;
};

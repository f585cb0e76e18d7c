// Moves a screen part inside the safe area of a phone with a notch. The game runs on no such
// screen here: isIPhoneX is always false and the component changes nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

/// Template field "rectAdjustment" [x, y]: the offset (canvas units) a notched screen would
/// add to the anchored position of the RectTransform on this object.
class iPhoneXAdjustment : public engine::Component {
 public:
  static constexpr int iPhoneXWidth = 2436;
  static constexpr int iPhoneXHeight = 1125;
  static constexpr int iPhoneXSafeAreaWidth = 2220;
  static constexpr int iPhoneXSafeAreaHeight = 1063;

  engine::RectTransform* rectTransform = nullptr;
  engine::Vec2 rectAdjustment{};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;

  /// Whether the screen is a notched phone's; never on the platforms this game is built for.
  static bool isIPhoneX() { return false; }
};

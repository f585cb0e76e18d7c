// Shown and hidden values of a transform (local position, rotation or scale) and the tweens
// that go to each.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "ui/SerializedTweenSettings.h"

enum class TransformTweenType : std::uint8_t { POSITION = 0, ROTATION = 1, SCALE = 2 };

/// Values are 2D: local position (canvas units under a UI rectangle, world units otherwise),
/// local z rotation in degrees in x (y unused), or local scale.
struct TweenVisibleTransformSettings {
  TransformTweenType type = TransformTweenType::SCALE;
  engine::Vec2 shownValue{1.0f, 1.0f};
  engine::Vec2 hiddenValue{};
  SerializedTweenSettings showSettings, hideSettings;

  /// {"type": "SCALE", "shownValue", "hiddenValue", "showSettings", "hideSettings"}; a rotation
  /// may be written as one number.
  void Deserialize(const engine::Fields& fields);
};

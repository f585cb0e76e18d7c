// The designer's easing choice, a curve family and an in/out/in-out type, as stored with
// templates and tween settings (two bytes), turned into the tween engine's easing function.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
class Fields;
}

enum class EasingFunction : std::uint8_t {
  Linear = 0,
  Punch = 1,
  Quadratic = 2,
  Back = 3,
  Bounce = 4,
  Circular = 5,
  Cubic = 6,
  Elastic = 7,
  Exponential = 8,
  Quartic = 9,
  Quintic = 10,
  Sinusoidal = 11,
};

enum class EasingType : std::uint8_t { EaseIn = 0, EaseOut = 1, EaseInOut = 2 };

/// Values outside the enumerations are kept as stored (they round-trip through the two-byte
/// form) and read as Sinusoidal and as EaseInOut by `function`.
struct SerializedEasing {
  EasingFunction easingFunction = EasingFunction::Linear;
  EasingType easingType = EasingType::EaseIn;

  SerializedEasing() = default;
  SerializedEasing(EasingFunction function, EasingType type) : easingFunction(function), easingType(type) {}
  /// Reads the two-byte form: byte 0 the function, byte 1 the type. Fewer than two bytes
  /// leave the defaults (Linear, EaseIn).
  explicit SerializedEasing(std::span<const std::uint8_t> twoBytes);

  /// Appends the two-byte form.
  void Serialize(std::vector<std::uint8_t>& out) const;

  /// Template data: {"easingFunction": "Back" or 3, "easingType": "EaseOut" or 1}. Missing
  /// keys keep the current values; unknown names are reported with the file and key.
  void Deserialize(const engine::Fields& fields);

  /// The easing function for this choice: Linear and Punch whatever the type; every other
  /// family its in, out or in-out form (in-out for any other type value).
  engine::Ease::Function function() const;

  bool operator==(const SerializedEasing&) const = default;
};

// The designer's easing choice, a curve family and an in/out/in-out mode, as stored with
// templates and tween settings (two bytes), turned into the tween engine's easing function.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Fields;

/// Values outside the enumerations are kept as stored (they round-trip through the two-byte
/// form) and read as Sinusoidal and as InOut by `function`.
struct SerializedEasing {
  Ease::Curve easingFunction = Ease::Curve::Linear;
  Ease::Mode easingType = Ease::Mode::In;

  SerializedEasing() = default;
  SerializedEasing(Ease::Curve function, Ease::Mode type) : easingFunction(function), easingType(type) {}
  /// Reads the two-byte form: byte 0 the function, byte 1 the type. Fewer than two bytes
  /// leave the defaults (Linear, In).
  explicit SerializedEasing(std::span<const std::uint8_t> twoBytes);

  /// Appends the two-byte form.
  void Serialize(std::vector<std::uint8_t>& out) const;

  /// Template data: {"easingFunction": "Back" or 3, "easingType": "EaseOut" or 1}. Missing
  /// keys keep the current values; unknown names are reported with the file and key.
  void Deserialize(const Fields& fields);

  /// The easing function for this choice (Ease::Get): Linear and Punch whatever the mode.
  Ease::Function function() const { return Ease::Get(easingFunction, easingType); }

  bool operator==(const SerializedEasing&) const = default;
};

}  // namespace engine

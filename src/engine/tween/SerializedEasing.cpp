/*
 * Converts an easing choice to and from its two-byte form, and reads it from template data by name
 * or number. The byte constructor and Serialize mirror each other: curve family first, mode
 * second.
 */
#include "engine/tween/SerializedEasing.h"

#include "engine/assets/Fields.h"

namespace engine {

SerializedEasing::SerializedEasing(std::span<const std::uint8_t> twoBytes) {
  if (twoBytes.size() < 2) return;
  // The bytes are cast without a range check, so an unknown number survives a load and save.
  easingFunction = static_cast<Ease::Curve>(twoBytes[0]);
  easingType = static_cast<Ease::Mode>(twoBytes[1]);
}

void SerializedEasing::Serialize(std::vector<std::uint8_t>& out) const {
  out.push_back(static_cast<std::uint8_t>(easingFunction));
  out.push_back(static_cast<std::uint8_t>(easingType));
}

void SerializedEasing::Deserialize(const Fields& fields) {
  using Curve = Ease::Curve;
  // A curve added to the enumeration needs its name here too, or template data can pick it only by
  // number.
  fields.GetEnum<Curve>("easingFunction", easingFunction,
                        {{"Linear", Curve::Linear},
                         {"Punch", Curve::Punch},
                         {"Quadratic", Curve::Quadratic},
                         {"Back", Curve::Back},
                         {"Bounce", Curve::Bounce},
                         {"Circular", Curve::Circular},
                         {"Cubic", Curve::Cubic},
                         {"Elastic", Curve::Elastic},
                         {"Exponential", Curve::Exponential},
                         {"Quartic", Curve::Quartic},
                         {"Quintic", Curve::Quintic},
                         {"Sinusoidal", Curve::Sinusoidal}});
  fields.GetEnum<Ease::Mode>(
      "easingType", easingType,
      {{"EaseIn", Ease::Mode::In}, {"EaseOut", Ease::Mode::Out}, {"EaseInOut", Ease::Mode::InOut}});
}

}  // namespace engine

/*
 * Converts an easing choice between its two stored bytes, its template fields and a callable
 * curve. The bytes are taken over without a range check, so an unknown value survives reading and
 * writing. It gets a meaning only in function(), which maps each possible pair to some curve.
 */
#include "ui/SerializedEasing.h"

#include "engine/assets/Fields.h"

// Bytes after the second are ignored, so a longer record that begins with an easing can be passed
// whole, as SerializedTweenSettings does.
SerializedEasing::SerializedEasing(std::span<const std::uint8_t> twoBytes) {
  if (twoBytes.size() < 2) return;
  // Both enumerations have a fixed byte type, so a value without an enumerator, such as 200, is
  // still valid to hold and is written back as 200.
  easingFunction = static_cast<EasingFunction>(twoBytes[0]);
  easingType = static_cast<EasingType>(twoBytes[1]);
}

void SerializedEasing::Serialize(std::vector<std::uint8_t>& out) const {
  out.push_back(static_cast<std::uint8_t>(easingFunction));
  out.push_back(static_cast<std::uint8_t>(easingType));
}

// The names must match the enumerators one by one; a new curve family needs an entry here as well
// as a case in function().
void SerializedEasing::Deserialize(const engine::Fields& fields) {
  fields.GetEnum<EasingFunction>("easingFunction", easingFunction,
                                 {{"Linear", EasingFunction::Linear},
                                  {"Punch", EasingFunction::Punch},
                                  {"Quadratic", EasingFunction::Quadratic},
                                  {"Back", EasingFunction::Back},
                                  {"Bounce", EasingFunction::Bounce},
                                  {"Circular", EasingFunction::Circular},
                                  {"Cubic", EasingFunction::Cubic},
                                  {"Elastic", EasingFunction::Elastic},
                                  {"Exponential", EasingFunction::Exponential},
                                  {"Quartic", EasingFunction::Quartic},
                                  {"Quintic", EasingFunction::Quintic},
                                  {"Sinusoidal", EasingFunction::Sinusoidal}});
  fields.GetEnum<EasingType>(
      "easingType", easingType,
      {{"EaseIn", EasingType::EaseIn}, {"EaseOut", EasingType::EaseOut}, {"EaseInOut", EasingType::EaseInOut}});
}

engine::Ease::Function SerializedEasing::function() const {
  using engine::Ease;
  // Starts from in-out and changes for the two other known types, so a stored type of 7 ends up as
  // in-out.
  Ease::Mode mode = Ease::Mode::InOut;
  if (easingType == EasingType::EaseIn) mode = Ease::Mode::In;
  if (easingType == EasingType::EaseOut) mode = Ease::Mode::Out;
  // There is no default label: a value outside the enumeration matches no case and falls to the
  // return below the switch.
  switch (easingFunction) {
    case EasingFunction::Linear:
      // Linear and Punch are single functions without in and out forms, so the mode is dropped.
      return &Ease::Linear;
    case EasingFunction::Punch:
      return &Ease::Punch;
    case EasingFunction::Quadratic:
      return Ease::Get(Ease::Curve::Quadratic, mode);
    case EasingFunction::Back:
      return Ease::Get(Ease::Curve::Back, mode);
    case EasingFunction::Bounce:
      return Ease::Get(Ease::Curve::Bounce, mode);
    case EasingFunction::Circular:
      return Ease::Get(Ease::Curve::Circular, mode);
    case EasingFunction::Cubic:
      return Ease::Get(Ease::Curve::Cubic, mode);
    case EasingFunction::Elastic:
      return Ease::Get(Ease::Curve::Elastic, mode);
    case EasingFunction::Exponential:
      return Ease::Get(Ease::Curve::Exponential, mode);
    case EasingFunction::Quartic:
      return Ease::Get(Ease::Curve::Quartic, mode);
    case EasingFunction::Quintic:
      return Ease::Get(Ease::Curve::Quintic, mode);
    // Leaves the switch to share the final return with the unknown values.
    case EasingFunction::Sinusoidal:
      break;
  }
  return Ease::Get(Ease::Curve::Sinusoidal, mode);  // values past the last family count as Sinusoidal
}

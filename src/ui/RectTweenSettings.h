// The target layout of a UI rectangle tween: seven rectangle properties, each on or off.
#pragma once

#include "ui/RectTweenValue.h"

namespace engine {
class Fields;
class RectTransform;
}  // namespace engine

class RectTweenSettings {
 public:
  RectTweenValue anchoredPosition, anchorMax, anchorMin, offsetMax, offsetMin, pivot, sizeDelta;

  RectTweenSettings() = default;
  /// A snapshot of r's current values, enabled exactly where `mask` is.
  RectTweenSettings(const RectTweenSettings& mask, const engine::RectTransform& r);

  /// Sets each enabled property of r to its target, in the order anchored position, anchor
  /// max, anchor min, offset max, offset min, pivot, size delta.
  void SnapTransform(engine::RectTransform& r) const;
  /// The blend from `from` to this at t, applied to every property enabled here.
  void Blend(const RectTweenSettings& from, float t, engine::RectTransform& r) const;

  /// {"anchoredPosition": [x, y], "sizeDelta": [w, h], ...}: a property named is enabled.
  void Deserialize(const engine::Fields& fields);
};

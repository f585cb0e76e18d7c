/*
 * Moves a UI rectangle between two layouts, touching just the properties the target enables. The
 * usual path is to fill the target from template data, take a snapshot of the rectangle as the
 * start, then call Blend with a changing t. SnapTransform is the same blend taken straight to its
 * end.
 */
#include "ui/RectTweenSettings.h"

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vec2;

namespace {
// t is not clamped, so an easing that overshoots carries through: from 10 to 20, t = 1.2 gives 22.
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

// All seven values are read, also the disabled ones; the mask supplies just the flags, and its
// target values are ignored.
RectTweenSettings::RectTweenSettings(const RectTweenSettings& mask, const RectTransform& r)
    : anchoredPosition(r.anchoredPosition(), mask.anchoredPosition.enabled),
      anchorMax(r.anchorMax(), mask.anchorMax.enabled),
      anchorMin(r.anchorMin(), mask.anchorMin.enabled),
      offsetMax(r.offsetMax(), mask.offsetMax.enabled),
      offsetMin(r.offsetMin(), mask.offsetMin.enabled),
      pivot(r.pivot(), mask.pivot.enabled),
      sizeDelta(r.sizeDelta(), mask.sizeDelta.enabled) {}

// With itself as the start, the difference is zero and the blend gives exactly the target.
void RectTweenSettings::SnapTransform(RectTransform& r) const { Blend(*this, 1.0f, r); }

// The flags of this object decide what is written; those of `from` are not looked at, so `from`
// must hold meaningful values for each property enabled here.
void RectTweenSettings::Blend(const RectTweenSettings& from, float t, RectTransform& r) const {
  // Where enabled properties describe the same part of the rectangle, such as the offsets and the
  // size delta, the later write has the last word, so keep the order.
  if (anchoredPosition.enabled)
    r.SetAnchoredPosition(Lerp(from.anchoredPosition.targetValue, anchoredPosition.targetValue, t));
  if (anchorMax.enabled) r.SetAnchorMax(Lerp(from.anchorMax.targetValue, anchorMax.targetValue, t));
  if (anchorMin.enabled) r.SetAnchorMin(Lerp(from.anchorMin.targetValue, anchorMin.targetValue, t));
  if (offsetMax.enabled) r.SetOffsetMax(Lerp(from.offsetMax.targetValue, offsetMax.targetValue, t));
  if (offsetMin.enabled) r.SetOffsetMin(Lerp(from.offsetMin.targetValue, offsetMin.targetValue, t));
  if (pivot.enabled) r.SetPivot(Lerp(from.pivot.targetValue, pivot.targetValue, t));
  if (sizeDelta.enabled) r.SetSizeDelta(Lerp(from.sizeDelta.targetValue, sizeDelta.targetValue, t));
}

void RectTweenSettings::Deserialize(const engine::Fields& fields) {
  const std::pair<const char*, RectTweenValue*> values[] = {{"anchoredPosition", &anchoredPosition},
                                                            {"anchorMax", &anchorMax},
                                                            {"anchorMin", &anchorMin},
                                                            {"offsetMax", &offsetMax},
                                                            {"offsetMin", &offsetMin},
                                                            {"pivot", &pivot},
                                                            {"sizeDelta", &sizeDelta}};
  // A key that is absent leaves its property as it was. Flags are only switched on here, so
  // reading a second set of fields into the same object adds to the first.
  for (auto [key, value] : values)
    if (fields.Get(key, value->targetValue)) value->enabled = true;
}

/*
 * Measures the active children that have a RectTransform, then places them in a row inside the
 * padded area. The row is worked out from the top-left corner with y growing downwards, and turned
 * into anchored positions only at the end. Both passes must skip the same children, or the shares
 * computed from the count would not fit the row.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Deserialize(const Fields& fields) {
  if (fields.Has("padding")) {
    const Fields p = fields.Child("padding");
    p.Get("left", padding.left);
    p.Get("right", padding.right);
    p.Get("top", padding.top);
    p.Get("bottom", padding.bottom);
  }
  fields.Get("spacing", spacing);
  GetTextAnchor(fields, "childAlignment", childAlignment);
  fields.Get("childControlWidth", childControlWidth);
  fields.Get("childControlHeight", childControlHeight);
  fields.Get("childForceExpandWidth", childForceExpandWidth);
  fields.Get("childForceExpandHeight", childForceExpandHeight);
}

void HorizontalLayoutGroup::Apply() {
  const auto* own = GetComponent<RectTransform>();
  const Vec2 area = own ? own->size() : Vec2{};
  const float innerW = area.x - padding.left - padding.right;
  const float innerH = area.y - padding.top - padding.bottom;

  // Two passes over the children without collecting them: sizes first, then places.
  int n = 0;
  float sumW = 0.0f;
  for (Transform* t : transform().children()) {
    const auto* rt = t->gameObject().GetComponent<RectTransform>();
    if (!rt || !t->gameObject().activeSelf()) continue;
    ++n;
    sumW += rt->size().x;
  }
  if (n == 0) {
    m_preferredWidth = padding.left + padding.right;
    return;
  }
  const float gaps = spacing * static_cast<float>(n - 1);
  const bool shareWidth = childControlWidth && childForceExpandWidth;
  // With an inner width of 320, spacing 10 and three children, each gets (320 - 20) / 3 = 100.
  const float sharedW = (innerW - gaps) / static_cast<float>(n);
  const float contentW = shareWidth ? innerW : sumW + gaps;
  m_preferredWidth = padding.left + padding.right + (shareWidth ? sumW + gaps : contentW);
  // Spare width either widens each child's slot (force expand without size control) or moves
  // the row by the alignment.
  const float spare = innerW - contentW;
  // Two children of 100 with spacing 20 in an inner width of 300 leave 80 spare, so each slot
  // grows by 40 while the child keeps its width.
  const float slotExtra =
      (childForceExpandWidth && !childControlWidth && spare > 0.0f) ? spare / static_cast<float>(n) : 0.0f;
  // Spare may be negative when the row is too wide; the alignment then decides how the overflow is
  // split between the two sides.
  float x = padding.left + (slotExtra > 0.0f || shareWidth ? 0.0f : spare * AnchorX(childAlignment));

  for (Transform* t : transform().children()) {
    auto* rt = t->gameObject().GetComponent<RectTransform>();
    if (!rt || !t->gameObject().activeSelf()) continue;
    const Vec2 current = rt->size();
    const float w = shareWidth ? sharedW : current.x;
    const float h = (childControlHeight && childForceExpandHeight) ? innerH : current.y;
    const float slotW = w + slotExtra;
    const float left = x + (slotW - w) * AnchorX(childAlignment);
    const float top = padding.top + (innerH - h) * AnchorYFromTop(childAlignment);
    const Vec2 pv = rt->pivot();
    // With both anchors on one point, the size delta is the size itself.
    rt->SetAnchorMin({0.0f, 1.0f});
    rt->SetAnchorMax({0.0f, 1.0f});
    rt->SetSizeDelta({w, h});
    // The position is that of the pivot, with y pointing up: for top 10, height 40 and pivot.y 0.5
    // it is -(10 + 20) = -30.
    rt->SetAnchoredPosition({left + pv.x * w, -(top + (1.0f - pv.y) * h)});
    x += slotW + spacing;
  }
}

}  // namespace engine

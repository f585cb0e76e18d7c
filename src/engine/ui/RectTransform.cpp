/*
 * Turns anchors, pivot, size and position into a screen rectangle by climbing the parents to the
 * root canvas, or to the whole screen, and applying each level's frame on the way back down. A
 * frame pairs a rectangle in pixels with the scale that turns local units into pixels. No frame is
 * stored here, so each query repeats the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Deserialize(const Fields& fields) {
  fields.Get("anchorMin", m_anchorMin);
  fields.Get("anchorMax", m_anchorMax);
  fields.Get("pivot", m_pivot);
  fields.Get("sizeDelta", m_sizeDelta);
  // Writes the same field as sizeDelta and is read later, so it wins when both are given.
  fields.Get("size", m_sizeDelta);
  fields.Get("anchoredPosition", m_anchoredPosition);
}

Vec2 RectTransform::offsetMin() const {
  return {m_anchoredPosition.x - m_sizeDelta.x * m_pivot.x, m_anchoredPosition.y - m_sizeDelta.y * m_pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {m_anchoredPosition.x + m_sizeDelta.x * (1.0f - m_pivot.x),
          m_anchoredPosition.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

// Keeps the max edges in place by shifting the position as the size changes. With size 100, pivot
// 0.5 and position 10 the edges are -40 and 60; setting min to -20 gives size 80 and position 20,
// so max is still 60.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 d = v - offsetMin();
  m_sizeDelta -= d;
  m_anchoredPosition += Vec2{d.x * (1.0f - m_pivot.x), d.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 d = v - offsetMax();
  m_sizeDelta += d;
  m_anchoredPosition += Vec2{d.x * m_pivot.x, d.y * m_pivot.y};
}

UIFrame RectTransform::ComputeFrame(const UIFrame& parent) const {
  const Rect& p = parent.rect;
  const Vec2 s = parent.scale;
  // The transform's local position moves the rectangle too, so transform tweens work on UI.
  const Vec2 lp = transform().localPosition();
  const Vec2 omin = offsetMin() + lp;
  const Vec2 omax = offsetMax() + lp;
  const float x0 = p.x + m_anchorMin.x * p.w + omin.x * s.x;
  const float y0 = p.y + m_anchorMin.y * p.h + omin.y * s.y;
  const float x1 = p.x + m_anchorMax.x * p.w + omax.x * s.x;
  const float y1 = p.y + m_anchorMax.y * p.h + omax.y * s.y;
  // Local scale works about the pivot point and is passed on, so children's offsets scale too. A
  // span 760 wide from 20, with pivot 0.5 and scale 0.5, becomes 380 wide from 210.
  const Vec2 ls = transform().localScale();
  const float w = (x1 - x0) * ls.x;
  const float h = (y1 - y0) * ls.y;
  const float px = x0 + (x1 - x0) * m_pivot.x;
  const float py = y0 + (y1 - y0) * m_pivot.y;
  return {{px - m_pivot.x * w, py - m_pivot.y * h, w, h}, {s.x * ls.x, s.y * ls.y}};
}

UIFrame RectTransform::FrameOf(const Transform& node) {
  const GameObject& go = node.gameObject();
  if (const Canvas* c = go.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
  const UIFrame parent =
      node.parent()
          ? FrameOf(*node.parent())
          : UIFrame{{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {1, 1}};
  // A node without a RectTransform hands on its parent's frame; its local position and scale have
  // no effect.
  if (const auto* rt = go.GetComponent<RectTransform>()) return rt->ComputeFrame(parent);
  return parent;
}

Rect RectTransform::screenRect() const { return FrameOf(transform()).rect; }

Vec2 RectTransform::size() const {
  const UIFrame f = FrameOf(transform());
  const float sx = f.scale.x != 0.0f ? f.scale.x : 1.0f;
  const float sy = f.scale.y != 0.0f ? f.scale.y : 1.0f;
  // Both the rectangle and the scale include the local scale, so it cancels out.
  return {f.rect.w / sx, f.rect.h / sy};
}

// Measures from the parent's pivot to this one in the parent's units, so anchors count, unlike in
// anchoredPosition. Without a parent the result is in screen pixels.
Vec2 RectTransform::localPositionInParent() const {
  const UIFrame own = FrameOf(transform());
  const Vec2 pivotPoint{own.rect.x + m_pivot.x * own.rect.w, own.rect.y + m_pivot.y * own.rect.h};
  if (!transform().parent()) return pivotPoint;
  const Transform& pt = *transform().parent();
  const UIFrame parent = FrameOf(pt);
  Vec2 parentPivot{0.5f, 0.5f};
  if (const auto* prt = pt.gameObject().GetComponent<RectTransform>()) parentPivot = prt->pivot();
  const Vec2 pp{parent.rect.x + parentPivot.x * parent.rect.w, parent.rect.y + parentPivot.y * parent.rect.h};
  const float sx = parent.scale.x != 0.0f ? parent.scale.x : 1.0f;
  const float sy = parent.scale.y != 0.0f ? parent.scale.y : 1.0f;
  return {(pivotPoint.x - pp.x) / sx, (pivotPoint.y - pp.y) / sy};
}

}  // namespace engine

// The rectangle of a UI node, placed by anchors in its parent's rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIFrame.h"

namespace engine {

/// Template fields: "anchorMin", "anchorMax" (fractions of the parent's rectangle), "pivot"
/// (fraction of this rectangle), "size" (sizeDelta: size beyond the anchors' span, in canvas
/// units), "anchoredPosition" (pivot offset from the anchors' reference point, canvas units).
/// Canvas units become pixels through the canvas scale factor; the transform's local scale
/// scales the rectangle about its pivot, and everything below it; the transform's local position
/// (canvas units) adds to anchoredPosition, so position tweens of the transform move UI too.
/// Rotation is not applied to UI.
class RectTransform : public Component {
 public:
  void Deserialize(const Fields& fields) override;

  Vec2 anchorMin() const { return m_anchorMin; }
  void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
  Vec2 anchorMax() const { return m_anchorMax; }
  void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
  Vec2 pivot() const { return m_pivot; }
  void SetPivot(Vec2 v) { m_pivot = v; }
  Vec2 sizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
  Vec2 anchoredPosition() const { return m_anchoredPosition; }
  void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
  /// Lower-left corner relative to the lower-left anchor, canvas units.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  /// Upper-right corner relative to the upper-right anchor, canvas units.
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);

  /// This node's frame given its parent's.
  UIFrame ComputeFrame(const UIFrame& parent) const;
  /// The rectangle on screen, pixels with the origin at the bottom-left (computed up the tree).
  Rect screenRect() const;
  /// Size in canvas units (local scale not applied), as layouts and scrolling read it.
  Vec2 size() const;
  /// The pivot's offset from the parent's pivot in the parent's canvas units.
  Vec2 localPositionInParent() const;

  /// Frame of any UI node: a root canvas spans the screen, a node with a RectTransform is
  /// placed in its parent's frame, any other node shares its parent's frame.
  static UIFrame FrameOf(const Transform& node);

 private:
  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_sizeDelta{100.0f, 100.0f};
  Vec2 m_anchoredPosition{};
};

}  // namespace engine

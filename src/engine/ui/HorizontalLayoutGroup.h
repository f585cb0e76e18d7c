// Places the children of a UI node side by side from left to right.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Template fields: "padding" {"left", "right", "top", "bottom"} (canvas units), "spacing",
/// "childAlignment" (UpperLeft ... LowerRight: where the row sits in the padded area and each
/// child in its row height), "childControlWidth"/"childControlHeight" (the group sets the
/// children's sizes), "childForceExpandWidth"/"childForceExpandHeight" (share out the spare
/// space). All four default to false: children keep their own sizes.
/// Active children with a RectTransform take part; each is anchored to the group's top-left
/// corner and given its anchoredPosition (and size when controlled). Applied after the frame's
/// per-frame work and whenever Apply() is called.
class HorizontalLayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  void Deserialize(const Fields& fields) override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

  /// Lays the children out now.
  void Apply();
  /// Width the children need: paddings, their widths and the spacing between them.
  float preferredWidth() const { return m_preferredWidth; }

  Padding padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

 private:
  float m_preferredWidth = 0.0f;
};

}  // namespace engine

// Plays one tween of its own transform when its object starts: a piece of a screen that moves,
// turns or grows into place by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "ui/SerializedTweenSettings.h"
#include "ui/TweenVisibleTransformSettings.h"

/// Template fields: "type" ("POSITION", "ROTATION", "SCALE"), "transformValue" ([x, y]; a
/// rotation may be one number, degrees), "tweenSettings" (a SerializedTweenSettings). The
/// tween respects the time scale: POSITION goes to the local position and SCALE to the scale
/// given, ROTATION turns by the angle from the current rotation.
class TweenStart : public engine::Component {
 public:
  engine::Vec2 transformValue{};
  TransformTweenType type = TransformTweenType::POSITION;
  SerializedTweenSettings tweenSettings;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;

 private:
  engine::TweenHandle m_tween;
};

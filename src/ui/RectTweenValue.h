// One target value of a UI rectangle tween and whether the tween touches that property.
#pragma once

#include "engine/core/Math.h"

struct RectTweenValue {
  engine::Vec2 targetValue{};
  bool enabled = false;

  RectTweenValue() = default;
  RectTweenValue(engine::Vec2 target, bool on) : targetValue(target), enabled(on) {}
};

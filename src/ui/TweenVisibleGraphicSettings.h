// Shown and hidden colours of a UI graphic and the tweens that go to each.
#pragma once

#include "engine/core/Math.h"
#include "ui/SerializedTweenSettings.h"

struct TweenVisibleGraphicSettings {
  engine::Color shownColor = engine::Color::White();
  engine::Color hiddenColor{1.0f, 1.0f, 1.0f, 0.0f};
  SerializedTweenSettings showSettings, hideSettings;

  /// {"shownColor", "hiddenColor", "showSettings": {...}, "hideSettings": {...}}
  void Deserialize(const engine::Fields& fields);
};

// Shown and hidden layouts of a UI rectangle and the tweens that go to each.
#pragma once

#include "ui/RectTweenSettings.h"
#include "ui/SerializedTweenSettings.h"

struct TweenVisibleRectTransformSettings {
  RectTweenSettings shownSettings, hiddenSettings;
  SerializedTweenSettings showSettings, hideSettings;

  /// {"shownSettings": {...}, "hiddenSettings": {...}, "showSettings", "hideSettings"}
  void Deserialize(const engine::Fields& fields);
};

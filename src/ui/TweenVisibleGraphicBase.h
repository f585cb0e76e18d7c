// The colour of the UI graphic on its object, blended between a shown and a hidden colour.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "ui/TweenVisibleGraphicSettings.h"
#include "ui/TweenVisibleSettingsItem.h"

namespace engine {
class Graphic;
}

/// Without a graphic on the object the item does nothing but answer its callbacks.
class TweenVisibleGraphicBase : public TweenVisibleSettingsItem<TweenVisibleGraphicSettings> {
 public:
  void Initialize() override;
  void DoShow(const TweenVisibleGraphicSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoHide(const TweenVisibleGraphicSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoSnap(const TweenVisibleGraphicSettings& s, bool shown) override;

 private:
  void Run(const SerializedTweenSettings& tween, engine::Color end, Callback callback, float additionalDelay,
           bool ignoreTimescale);

  engine::Transform* _transform = nullptr;
  engine::Graphic* _graphic = nullptr;
  engine::TweenHandle _tweenReference;
  engine::Color _startColor, _endColor;
};

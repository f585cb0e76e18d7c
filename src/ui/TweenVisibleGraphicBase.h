// The colour of the UI graphic on its object, blended between a shown and a hidden colour.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "ui/TweenVisibleGraphicSettings.h"
#include "ui/TweenVisibleItemBase.h"

namespace engine {
class Graphic;
}

/// Without a graphic on the object the item does nothing but answer its callbacks.
class TweenVisibleGraphicBase : public TweenVisibleItemBase {
 public:
  void Initialize() override;
  void Show(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoShow(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Hide(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoHide(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Snap(bool shown) override { DoSnap(Settings(), shown); }

  void DoShow(const TweenVisibleGraphicSettings& s, Callback callback, float additionalDelay, bool ignoreTimescale);
  void DoHide(const TweenVisibleGraphicSettings& s, Callback callback, float additionalDelay, bool ignoreTimescale);
  void DoSnap(const TweenVisibleGraphicSettings& s, bool shown);

 protected:
  virtual const TweenVisibleGraphicSettings& Settings() const = 0;

 private:
  void Run(const SerializedTweenSettings& tween, engine::Color end, Callback callback, float additionalDelay,
           bool ignoreTimescale);

  engine::Transform* _transform = nullptr;
  engine::Graphic* _graphic = nullptr;
  engine::TweenHandle _tweenReference;
  engine::Color _startColor, _endColor;
};

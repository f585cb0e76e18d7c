// The layout of the UI rectangle on its object, moved between a shown and a hidden layout.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "ui/TweenVisibleItemBase.h"
#include "ui/TweenVisibleRectTransformSettings.h"

namespace engine {
class RectTransform;
}

/// Without a UI rectangle on the object the item does nothing but answer its callbacks.
class TweenVisibleRectTransformBase : public TweenVisibleItemBase {
 public:
  void Initialize() override;
  void Show(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoShow(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Hide(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoHide(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Snap(bool shown) override { DoSnap(Settings(), shown); }

  void DoShow(const TweenVisibleRectTransformSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale);
  void DoHide(const TweenVisibleRectTransformSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale);
  void DoSnap(const TweenVisibleRectTransformSettings& s, bool shown);

 protected:
  virtual const TweenVisibleRectTransformSettings& Settings() const = 0;

 private:
  void Run(const SerializedTweenSettings& tween, const RectTweenSettings& to, Callback callback, float additionalDelay,
           bool ignoreTimescale);

  engine::RectTransform* _transform = nullptr;
  bool m_initialized = false;
  engine::TweenHandle _tweenReference;
};

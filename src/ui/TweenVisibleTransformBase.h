// The local position, rotation or scale of its object, moved between a shown and a hidden value.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "ui/TweenVisibleItemBase.h"
#include "ui/TweenVisibleTransformSettings.h"

class TweenVisibleTransformBase : public TweenVisibleItemBase {
 public:
  void Initialize() override;
  void Show(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoShow(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Hide(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoHide(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Snap(bool shown) override { DoSnap(Settings(), shown); }

  void DoShow(const TweenVisibleTransformSettings& s, Callback callback, float additionalDelay, bool ignoreTimescale);
  void DoHide(const TweenVisibleTransformSettings& s, Callback callback, float additionalDelay, bool ignoreTimescale);
  void DoSnap(const TweenVisibleTransformSettings& s, bool shown);

 protected:
  virtual const TweenVisibleTransformSettings& Settings() const = 0;

 private:
  void Run(const TweenVisibleTransformSettings& s, const SerializedTweenSettings& tween, engine::Vec2 to,
           Callback callback, float additionalDelay, bool ignoreTimescale);

  engine::Transform* _transform = nullptr;
  engine::TweenHandle _tweenReference;
};

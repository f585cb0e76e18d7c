// The layout of the UI rectangle on its object, moved between a shown and a hidden layout.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "ui/TweenVisibleRectTransformSettings.h"
#include "ui/TweenVisibleSettingsItem.h"

namespace engine {
class RectTransform;
}

/// Without a UI rectangle on the object the item does nothing but answer its callbacks.
class TweenVisibleRectTransformBase : public TweenVisibleSettingsItem<TweenVisibleRectTransformSettings> {
 public:
  void Initialize() override;
  void DoShow(const TweenVisibleRectTransformSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoHide(const TweenVisibleRectTransformSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoSnap(const TweenVisibleRectTransformSettings& s, bool shown) override;

 private:
  void Run(const SerializedTweenSettings& tween, const RectTweenSettings& to, Callback callback, float additionalDelay,
           bool ignoreTimescale);

  engine::RectTransform* _transform = nullptr;
  bool m_initialized = false;
  engine::TweenHandle _tweenReference;
};

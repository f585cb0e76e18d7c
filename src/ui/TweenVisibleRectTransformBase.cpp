/*
 * Tweens or snaps a UI rectangle between two layouts. DoShow and DoHide pick the tween and the
 * target layout, and Run starts it; Run and DoSnap both stop the previous tween first and look the
 * rectangle up if that has not been done.
 */
#include "ui/TweenVisibleRectTransformBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void TweenVisibleRectTransformBase::Initialize() {
  _transform = GetComponent<engine::RectTransform>();
  // A flag of its own, because a null _transform is a valid result here and must not cause a new
  // lookup on each call.
  m_initialized = true;
}

void TweenVisibleRectTransformBase::DoShow(const TweenVisibleRectTransformSettings& s, Callback callback,
                                           float additionalDelay, bool ignoreTimescale) {
  Run(s.showSettings, s.shownSettings, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleRectTransformBase::DoHide(const TweenVisibleRectTransformSettings& s, Callback callback,
                                           float additionalDelay, bool ignoreTimescale) {
  Run(s.hideSettings, s.hiddenSettings, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleRectTransformBase::Run(const SerializedTweenSettings& tween, const RectTweenSettings& to,
                                        Callback callback, float additionalDelay, bool ignoreTimescale) {
  _tweenReference.Stop();
  if (!m_initialized) Initialize();
  if (_transform) {
    _tweenReference = tween.RectTweenTo(*_transform, to, std::move(callback), additionalDelay, ignoreTimescale);
    return;
  }
  // Nothing to move: a timed no-op keeps the container's timing and answers the callback.
  _tweenReference = tween.CustomAction(transform(), nullptr, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleRectTransformBase::DoSnap(const TweenVisibleRectTransformSettings& s, bool shown) {
  _tweenReference.Stop();
  if (!m_initialized) Initialize();
  // Without a rectangle a snap only stops the running tween.
  if (_transform) (shown ? s.shownSettings : s.hiddenSettings).SnapTransform(*_transform);
}

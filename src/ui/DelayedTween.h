// One entry of a TweenVisibleContainer: what to show or hide and how long the next one waits.
#pragma once

class TweenVisibleBase;

struct DelayedTween {
  TweenVisibleBase* tween = nullptr;
  /// Seconds between this entry's start and the next one's.
  float nextTweenDelay = 0.0f;
};

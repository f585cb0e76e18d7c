// Base of everything a screen shows and hides with an animation: one visible flag and the
// show/hide operations, each with an optional completion callback and extra start delay.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class TweenVisibleBase : public engine::Component {
 public:
  using Callback = std::function<void()>;

  virtual bool visible() const { return _visible; }
  /// Sets the state at once (no animation).
  virtual void SetVisible(bool v) { _visible = v; }

  virtual void Show() { Show(nullptr, 0.0f); }
  virtual void Hide() { Hide(nullptr, 0.0f); }
  virtual void Show(Callback callback) { Show(std::move(callback), 0.0f); }
  virtual void Hide(Callback callback) { Hide(std::move(callback), 0.0f); }
  /// additionalDelay: seconds added to every part's own delay.
  virtual void Show(Callback callback, float additionalDelay) = 0;
  virtual void Hide(Callback callback, float additionalDelay) = 0;
  /// Back to the state the scene data gives.
  virtual void Reset() = 0;

 protected:
  bool _visible = false;
};

// Shows and hides its object by running every tween item on it; the object is active while
// shown or animating, and deactivated when a hide completes (unless alwaysActive).
#pragma once

#include <vector>

#include "ui/TweenVisibleBase.h"

class TweenVisibleItemBase;

/// Template fields: "ignoreTimescale", "defaultShown", "alwaysActive", "showOnEnable" (each
/// time the object becomes active it starts hidden and plays its show: a pop-up's entrance;
/// use with alwaysActive, so the object is not switched off while hidden). A show during a hide (or
/// the reverse) restarts every item from its current value; the interrupted operation's
/// callback is never called. Deactivated while animating, it takes the state it was going to
/// at once (the tweens of an inactive object end without completing) and drops the callback.
class TweenVisible : public TweenVisibleBase {
 public:
  bool ignoreTimescale = true;
  bool defaultShown = false;
  bool alwaysActive = false;
  bool showOnEnable = false;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void SetVisible(bool v) override;
  using TweenVisibleBase::Hide;
  using TweenVisibleBase::Show;
  void Show(Callback callback, float additionalDelay) override;
  void Hide(Callback callback, float additionalDelay) override;
  void Reset() override;

  /// Items that reported completion of the current operation.
  int callbackCount() const { return _callbackCount; }
  size_t itemCount() const { return _tweens.size(); }

 protected:
  virtual void OnTweenFinished();

 private:
  engine::Routine DeactivateNextFrame();
  void CountFinished(unsigned operation);

  std::vector<TweenVisibleItemBase*> _tweens;
  int _callbackCount = 0;
  Callback _callback;
  unsigned m_operation = 0;  // tells a current item's completion from an interrupted one's
  bool m_busy = false;
};

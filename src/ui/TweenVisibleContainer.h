// Shows several visibility objects one after another with configured delays, and hides them
// in the reverse order.
#pragma once

#include <vector>

#include "engine/core/SceneRef.h"
#include "ui/DelayedTween.h"
#include "ui/TweenVisibleBase.h"

/// Template fields: "tweens": [{"tween": "PATH", "nextTweenDelay": 0.2}, ...] with PATH a
/// descendant of this object (not the object itself). Entries are resolved at creation; a path
/// that names no visibility object is reported and left out.
class TweenVisibleContainer : public TweenVisibleBase {
 public:
  /// The entries in order: from the template at creation, or set by code.
  std::vector<DelayedTween> tweens;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;

  void SetVisible(bool v) override;
  using TweenVisibleBase::Hide;
  using TweenVisibleBase::Show;
  /// Entry i starts after the sum of the delays before it, plus additionalDelay.
  void Show(Callback callback, float additionalDelay) override;
  /// The last entry first, each after the sum of the delays from the last up to and
  /// including its own, plus additionalDelay.
  void Hide(Callback callback, float additionalDelay) override;
  void Reset() override;

 protected:
  virtual void OnTweenFinished();

 private:
  /// Starts a show or a hide: the state, the callback and the new operation's number. False
  /// when there is nothing to run, after the operation has finished at once.
  bool Begin(bool visible, Callback callback, unsigned& operation);
  void CountFinished(unsigned operation);

  engine::SceneRefList<TweenVisibleBase> m_entries{this, "tweens", engine::EntryKey{"tween"}};
  std::vector<float> m_delays;
  int _callbackCount = 0;
  Callback _callback;
  unsigned m_operation = 0;
};

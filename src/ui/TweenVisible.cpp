/*
 * Runs a show or a hide as a numbered operation over the tween items that Awake collects from this
 * object. _visible takes the target state at the start, each item reports to CountFinished with
 * its operation's number, and the last report deactivates a hidden object and calls the callback.
 * SetVisible and OnDisable end an operation early by raising the number, so late reports are
 * ignored.
 */
#include "ui/TweenVisible.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "ui/TweenVisibleItemBase.h"

void TweenVisible::Deserialize(const engine::Fields& fields) {
  fields.Get("ignoreTimescale", ignoreTimescale);
  fields.Get("defaultShown", defaultShown);
  fields.Get("alwaysActive", alwaysActive);
  fields.Get("showOnEnable", showOnEnable);
}

void TweenVisible::OnEnable() {
  if (!showOnEnable || m_busy) return;
  // Snapped to hidden first, since Show returns at once when the state is already visible.
  SetVisible(false);
  Show();
}

void TweenVisible::OnDisable() {
  if (!m_busy) return;
  // The tween engine ends an inactive object's tweens silently: without this the operation
  // would stay in progress for ever, and the next activation would not play its entrance.
  ++m_operation;
  m_busy = false;
  _callbackCount = 0;
  _callback = nullptr;
  // _visible already holds the state the interrupted operation was heading for.
  for (TweenVisibleItemBase* item : _tweens) item->Snap(_visible);
}

void TweenVisible::Awake() {
  _tweens.clear();
  // Only components of this very object are collected, not those of its children.
  for (const auto& c : gameObject().components())
    if (auto* item = dynamic_cast<TweenVisibleItemBase*>(c.get())) _tweens.push_back(item);
  for (TweenVisibleItemBase* item : _tweens) item->Initialize();
  _visible = defaultShown;
}

void TweenVisible::Start() {
  // The default is applied only if no show, hide or change of state came between Awake and here.
  if (_callbackCount > 0 || m_busy || _visible != defaultShown) return;
  for (TweenVisibleItemBase* item : _tweens) item->Snap(_visible);
  if (!alwaysActive && !_visible) StartRoutine(DeactivateNextFrame());
}

engine::Routine TweenVisible::DeactivateNextFrame() {
  co_await engine::NextFrame{};
  // Checked again, as a show may have begun during the frame waited.
  if (!_visible && !m_busy) gameObject().SetActive(false);
}

void TweenVisible::SetVisible(bool v) {
  _visible = v;
  ++m_operation;  // completions of a running show or hide no longer count
  m_busy = false;
  _callbackCount = 0;
  _callback = nullptr;
  for (TweenVisibleItemBase* item : _tweens) item->Snap(v);
  gameObject().SetActive(v || alwaysActive);
}

void TweenVisible::Show(Callback callback, float additionalDelay) {
  // Already shown or on the way there: the callback runs at once, even if an earlier show is still
  // animating.
  if (_visible) {
    if (callback) callback();
    return;
  }
  _visible = true;
  _callbackCount = 0;
  _callback = std::move(callback);
  // Active before the items start, because an inactive object's tweens end without completing.
  gameObject().SetActive(true);
  const unsigned op = ++m_operation;
  m_busy = true;
  if (_tweens.empty()) {
    OnTweenFinished();
    return;
  }
  for (TweenVisibleItemBase* item : _tweens)
    item->Show([this, op] { CountFinished(op); }, additionalDelay, ignoreTimescale);
}

void TweenVisible::Hide(Callback callback, float additionalDelay) {
  if (!_visible) {
    if (callback) callback();
    return;
  }
  _visible = false;
  _callbackCount = 0;
  _callback = std::move(callback);
  const unsigned op = ++m_operation;
  m_busy = true;
  if (_tweens.empty()) {
    m_busy = false;  // done: the deactivation below interrupts nothing
    if (!alwaysActive) gameObject().SetActive(false);
    OnTweenFinished();
    return;
  }
  for (TweenVisibleItemBase* item : _tweens)
    item->Hide([this, op] { CountFinished(op); }, additionalDelay, ignoreTimescale);
}

void TweenVisible::Reset() { SetVisible(defaultShown); }

void TweenVisible::CountFinished(unsigned operation) {
  if (operation != m_operation) return;
  // With three items the first two reports return here and the third completes the operation.
  if (++_callbackCount < static_cast<int>(_tweens.size())) return;
  m_busy = false;  // done: the deactivation below interrupts nothing
  if (!_visible && !alwaysActive) gameObject().SetActive(false);
  OnTweenFinished();
}

void TweenVisible::OnTweenFinished() {
  _callbackCount = 0;
  m_busy = false;
  // Moved out before the call, so a callback that starts another show or hide can store its own
  // without losing it.
  Callback callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
}

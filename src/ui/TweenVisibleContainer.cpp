/*
 * Staggers several visibility objects by handing each a growing start delay, so the container
 * needs no timer of its own. Show and Hide open a numbered operation through Begin, and
 * CountFinished waits for as many answers as there are entries before the callback runs. Awake
 * pairs the resolved entries with the delays read in Deserialize.
 */
#include "ui/TweenVisibleContainer.h"

#include "engine/assets/Fields.h"

void TweenVisibleContainer::Deserialize(const engine::Fields& fields) {
  m_delays.assign(m_entries.paths().size(), 0.0f);
  for (size_t i = 0; i < m_delays.size(); ++i) {
    engine::Fields e = fields.Element("tweens", i);
    if (m_entries.paths()[i].empty())
      e.Error("tween", "is missing; a container cannot hold itself, the entry is left out");
    e.Get("nextTweenDelay", m_delays[i]);
  }
}

void TweenVisibleContainer::Awake() {
  if (m_entries.paths().empty()) return;  // entries set by code
  m_delays.resize(m_entries.paths().size(), 0.0f);
  tweens.clear();
  // Unresolved entries are dropped together with their delay. The container itself is skipped, as
  // its Show would call itself without end.
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (TweenVisibleBase* v = m_entries[i]; v && v != this) tweens.push_back({v, m_delays[i]});
}

void TweenVisibleContainer::SetVisible(bool v) {
  _visible = v;
  // Answers still due from an earlier show or hide no longer match and are ignored.
  ++m_operation;
  _callbackCount = 0;
  _callback = nullptr;
  for (const DelayedTween& e : tweens) e.tween->SetVisible(v);
}

bool TweenVisibleContainer::Begin(bool visible, Callback callback, unsigned& operation) {
  _visible = visible;
  _callbackCount = 0;
  _callback = std::move(callback);
  operation = ++m_operation;
  if (!tweens.empty()) return true;
  OnTweenFinished();
  return false;
}

void TweenVisibleContainer::Show(Callback callback, float additionalDelay) {
  unsigned op = 0;
  if (!Begin(true, std::move(callback), op)) return;
  float s = 0.0f;
  // Copied: an entry's answer may come at once and change the container.
  const std::vector<DelayedTween> entries = tweens;
  for (const DelayedTween& e : entries) {
    e.tween->Show([this, op] { CountFinished(op); }, s + additionalDelay);
    // Delays of 0.2, 0.3 and 0.1 start the entries at 0, 0.2 and 0.5; the last delay is unused
    // here.
    s += e.nextTweenDelay;
  }
}

void TweenVisibleContainer::Hide(Callback callback, float additionalDelay) {
  unsigned op = 0;
  if (!Begin(false, std::move(callback), op)) return;
  float s = 0.0f;
  const std::vector<DelayedTween> entries = tweens;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // Added before the call, unlike in Show: the same delays start the last entry at 0.1, the
    // middle one at 0.4 and the first at 0.6.
    s += it->nextTweenDelay;
    it->tween->Hide([this, op] { CountFinished(op); }, s + additionalDelay);
  }
}

void TweenVisibleContainer::Reset() {
  for (const DelayedTween& e : tweens) e.tween->Reset();
}

void TweenVisibleContainer::CountFinished(unsigned operation) {
  if (operation != m_operation) return;
  if (++_callbackCount < static_cast<int>(tweens.size())) return;
  OnTweenFinished();
}

void TweenVisibleContainer::OnTweenFinished() {
  _callbackCount = 0;
  Callback callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
}

#include "ui/TweenVisibleContainer.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void TweenVisibleContainer::Deserialize(const engine::Fields& fields) {
  m_file = std::string(fields.file());
  m_paths.clear();
  for (size_t i = 0, n = fields.ArraySize("tweens"); i < n; ++i) {
    engine::Fields e = fields.Element("tweens", i);
    std::string path;
    float delay = 0.0f;
    e.Get("tween", path);
    e.Get("nextTweenDelay", delay);
    m_paths.emplace_back(path, delay);
  }
}

void TweenVisibleContainer::Awake() {
  if (m_paths.empty()) return;  // entries set by code
  tweens.clear();
  for (size_t i = 0; i < m_paths.size(); ++i) {
    const auto& [path, delay] = m_paths[i];
    engine::Transform* t = path.empty() ? nullptr : transform().Find(path);
    TweenVisibleBase* v = t ? t->gameObject().GetComponent<TweenVisibleBase>() : nullptr;
    if (!v) {
      engine::Log::DataError(m_file, "tweens[" + std::to_string(i) + "].tween",
                             "'" + path + "' is not a child with a visibility tween; the entry is left out");
      continue;
    }
    tweens.push_back({v, delay});
  }
}

void TweenVisibleContainer::SetVisible(bool v) {
  _visible = v;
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
    s += e.nextTweenDelay;
  }
}

void TweenVisibleContainer::Hide(Callback callback, float additionalDelay) {
  unsigned op = 0;
  if (!Begin(false, std::move(callback), op)) return;
  float s = 0.0f;
  const std::vector<DelayedTween> entries = tweens;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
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

// A list of callbacks with add and remove by id (button clicks, "finished" events).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Listeners may add or remove listeners (themselves included) while being called: removed
/// ones are skipped at once and dropped afterwards, added ones are first called next time.
template <typename... Args>
class Listeners {
 public:
  using Id = int;
  Id Add(std::function<void(Args...)> f) {
    m_entries.push_back({m_nextId, std::move(f)});
    return m_nextId++;
  }
  void Remove(Id id) {
    for (auto& e : m_entries)
      if (e.id == id) e.f = nullptr;
    if (m_depth == 0) Compact();
  }
  void Clear() {
    for (auto& e : m_entries) e.f = nullptr;
    if (m_depth == 0) Compact();
  }
  bool empty() const {
    for (const auto& e : m_entries)
      if (e.f) return false;
    return true;
  }
  size_t size() const {
    size_t n = 0;
    for (const auto& e : m_entries)
      if (e.f) ++n;
    return n;
  }
  void Invoke(Args... args) {
    ++m_depth;
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
      if (!m_entries[i].f) continue;
      auto f = m_entries[i].f;  // the entry may be removed (and the list grow) during the call
      f(args...);
    }
    if (--m_depth == 0) Compact();
  }

 private:
  struct Entry {
    Id id;
    std::function<void(Args...)> f;
  };
  void Compact() {
    std::erase_if(m_entries, [](const Entry& e) { return !e.f; });
  }
  std::vector<Entry> m_entries;
  Id m_nextId = 1;
  int m_depth = 0;
};

}  // namespace engine

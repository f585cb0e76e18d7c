// A list of change handlers without arguments (PlayerStats' currency and chest notifications).
#pragma once

#include <functional>
#include <utility>
#include <vector>

/// Handlers are called in the order they were added. A handler added twice is called twice;
/// Remove takes away one occurrence. Adding or removing inside a call is safe: the call goes to
/// the handlers present when it began, minus any removed meanwhile.
class Notification {
 public:
  using Handle = unsigned;

  Handle Add(std::function<void()> handler) {
    m_handlers.push_back({++m_next, std::move(handler)});
    return m_next;
  }
  /// Removes the handler added under `handle`; false when it is not there (any more).
  bool Remove(Handle handle) {
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
      if (it->handle == handle) {
        m_handlers.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { m_handlers.clear(); }
  size_t size() const { return m_handlers.size(); }

  void operator()() const {
    std::vector<Handle> order;
    order.reserve(m_handlers.size());
    for (const auto& h : m_handlers) order.push_back(h.handle);
    for (Handle id : order)
      for (const auto& h : m_handlers)
        if (h.handle == id) {
          auto fn = h.fn;  // the handler may remove itself while it runs
          fn();
          break;
        }
  }

 private:
  struct Entry {
    Handle handle;
    std::function<void()> fn;
  };
  std::vector<Entry> m_handlers;
  Handle m_next = 0;
};

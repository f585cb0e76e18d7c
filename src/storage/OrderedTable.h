// A string-keyed table that remembers the order in which keys first entered it: the save
// file writes its tables in that order.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename V>
class OrderedTable {
 public:
  using Entry = std::pair<std::string, V>;

  const V* Find(const std::string& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  bool Contains(const std::string& key) const { return m_index.count(key) != 0; }

  /// Adds a new key at the end; false (and no change) when the key is already present.
  bool Insert(std::string key, V value) {
    auto [it, added] = m_index.try_emplace(key, m_entries.size());
    if (!added) return false;
    m_entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
  /// Replaces the value of a present key in place, or adds the key at the end.
  void Set(const std::string& key, V value) {
    auto it = m_index.find(key);
    if (it != m_index.end())
      m_entries[it->second].second = std::move(value);
    else
      Insert(key, std::move(value));
  }

  void Reserve(size_t n) {
    m_entries.reserve(n);
    m_index.reserve(n);
  }
  size_t size() const { return m_entries.size(); }
  const std::vector<Entry>& entries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, size_t> m_index;
};

// One bit per place of a list kept beside it: loops over the set places skip 64 unset ones at
// a time, so a long list of mostly switched-off entries costs little to walk.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class BitList {
 public:
  /// Places 0..size-1, all unset.
  void Reset(size_t size) { m_words.assign((size + 63) / 64, 0); }
  void Reserve(size_t size) { m_words.reserve((size + 63) / 64); }
  /// Makes room for places 0..size-1 now (new places unset), so that setting them later does
  /// not allocate.
  void Grow(size_t size) {
    if ((size + 63) / 64 > m_words.size()) m_words.resize((size + 63) / 64, 0);
  }
  /// Grows as needed.
  void Set(size_t i, bool on) {
    if (i / 64 >= m_words.size()) {
      if (!on) return;
      m_words.resize(i / 64 + 1, 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    if (on)
      m_words[i / 64] |= bit;
    else
      m_words[i / 64] &= ~bit;
  }
  bool Get(size_t i) const { return i / 64 < m_words.size() && (m_words[i / 64] >> (i & 63) & 1) != 0; }

  /// Calls f(i) for every set place in increasing order. f may set or clear any place: a place
  /// after the current one is seen as it is when the walk reaches it.
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t k = 0; k < m_words.size(); ++k) {
      std::uint64_t w = m_words[k];
      while (w) {
        const int b = std::countr_zero(w);
        f(k * 64 + static_cast<size_t>(b));
        if (k >= m_words.size()) return;
        const std::uint64_t later = b == 63 ? 0 : ~std::uint64_t{0} << (b + 1);
        w = m_words[k] & later;
      }
    }
  }

 private:
  std::vector<std::uint64_t> m_words;
};

}  // namespace engine

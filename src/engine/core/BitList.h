// One bit per place of a list kept beside it: loops over the set places skip 64 unset ones at
// a time, and 4096 at a time where a whole run of words is unset, so a long list of mostly
// switched-off entries costs little to walk.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class BitList {
 public:
  /// Places 0..size-1, all unset.
  void Reset(size_t size) {
    m_words.assign((size + 63) / 64, 0);
    m_summary.assign((m_words.size() + 63) / 64, 0);
  }
  void Reserve(size_t size) {
    m_words.reserve((size + 63) / 64);
    m_summary.reserve((size + 4095) / 4096);
  }
  /// Makes room for places 0..size-1 now (new places unset), so that setting them later does
  /// not allocate.
  void Grow(size_t size) {
    if ((size + 63) / 64 > m_words.size()) Resize((size + 63) / 64);
  }
  /// Grows as needed.
  void Set(size_t i, bool on) {
    const size_t k = i / 64;
    if (k >= m_words.size()) {
      if (!on) return;
      Resize(k + 1);
    }
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    if (on)
      m_words[k] |= bit;
    else
      m_words[k] &= ~bit;
    // The summary has bit k set exactly when word k has any place set.
    const std::uint64_t wordBit = std::uint64_t{1} << (k & 63);
    if (m_words[k])
      m_summary[k / 64] |= wordBit;
    else
      m_summary[k / 64] &= ~wordBit;
  }
  bool Get(size_t i) const { return i / 64 < m_words.size() && (m_words[i / 64] >> (i & 63) & 1) != 0; }

  /// Calls f(i) for every set place in increasing order. f may set or clear any place: a place
  /// after the current one is seen as it is when the walk reaches it.
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t s = 0; s < m_summary.size(); ++s) {
      std::uint64_t words = m_summary[s];
      while (words) {
        const int wb = std::countr_zero(words);
        const size_t k = s * 64 + static_cast<size_t>(wb);
        std::uint64_t w = m_words[k];
        while (w) {
          const int b = std::countr_zero(w);
          f(k * 64 + static_cast<size_t>(b));
          if (k >= m_words.size()) return;
          w = m_words[k] & Later(b);
        }
        words = m_summary[s] & Later(wb);
      }
    }
  }

 private:
  // The bits above bit b.
  static std::uint64_t Later(int b) { return b == 63 ? 0 : ~std::uint64_t{0} << (b + 1); }
  void Resize(size_t words) {
    m_words.resize(words, 0);
    m_summary.resize((words + 63) / 64, 0);
  }

  std::vector<std::uint64_t> m_words;
  std::vector<std::uint64_t> m_summary;  // bit k: word k has a place set
};

}  // namespace engine

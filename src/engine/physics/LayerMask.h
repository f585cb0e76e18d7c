// Helpers for the 32-bit layer masks that queries and tuning values use (bit n = layer n).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr std::uint32_t kNothing = 0u;

  /// The mask of one layer; 0 for a number outside 0..31.
  static constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
  }
  static constexpr std::uint32_t Of(std::initializer_list<int> layers) {
    std::uint32_t m = 0;
    for (int l : layers) m |= Bit(l);
    return m;
  }
  static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine

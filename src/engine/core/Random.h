// The engine's global random generator: seedable, so a headless run with the same seed and
// the same input is the same run.
#pragma once

#include <cstdint>

namespace engine {

/// A small, fast, deterministic generator (xoshiro128**). Also used for named generators
/// that game code owns, such as a run's level generator.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextU32();
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float Value();

 private:
  std::uint32_t m_s[4]{};
};

class Random {
 public:
  static void InitState(std::uint32_t seed) { Global().Seed(seed); }
  static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
  static float value() { return Global().Value(); }
  static RandomGenerator& Global();
};

}  // namespace engine

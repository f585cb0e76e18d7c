/*
 * Produces repeatable random numbers: a 32-bit seed is spread over four state words, each draw
 * steps that state once, and the int and float ranges are scaled from one raw draw. The global
 * generator starts from seed 1, so its sequence is the same until reseeded.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint32_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

void RandomGenerator::Seed(std::uint32_t seed) {
  std::uint64_t st = seed;
  for (auto& s : m_s) s = SplitMix(st);
  // An all-zero state would stay zero through every xor and rotate, and each draw would return 0.
  if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

std::uint32_t RandomGenerator::NextU32() {
  const std::uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
  const std::uint32_t t = m_s[1] << 9;
  m_s[2] ^= m_s[0];
  m_s[3] ^= m_s[1];
  m_s[1] ^= m_s[2];
  m_s[0] ^= m_s[3];
  m_s[2] ^= t;
  m_s[3] = Rotl(m_s[3], 11);
  return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since the full int range spans 4294967295, which overflows int.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the draw unbiased enough for game use and branch-free.
  std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

// 24 bits fit a float exactly.
float RandomGenerator::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

RandomGenerator& Random::Global() {
  static RandomGenerator g(1);
  return g;
}

}  // namespace engine

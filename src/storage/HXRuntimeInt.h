// A 32-bit integer held in memory XOR-masked, so progress values are not plainly visible to a
// memory scanner.
#pragma once

#include <cstdint>

class HXRuntimeInt {
 public:
  /// Mask 0, value 0: a field never given a value.
  HXRuntimeInt() = default;
  /// Draws a fresh non-negative mask and stores `defaultInt` under it.
  explicit HXRuntimeInt(int defaultInt);

  int Value() const { return m_zk ^ m_val; }
  /// Stores a new value under the same mask.
  void SetValue(int value) { m_val = value ^ m_zk; }

  int mask() const { return m_zk; }

  /// A uniformly random integer in [0, 2^31 - 1]. Masks come from a generator of their own,
  /// seeded from the device, so drawing them never disturbs the game's seeded random stream.
  static std::int32_t RandomMask();

 private:
  std::int32_t m_zk = 0;
  std::int32_t m_val = 0;
};

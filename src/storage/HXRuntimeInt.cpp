/*
 * Masks integers with a random XOR value; m_zk is declared first, so it is drawn before m_val
 * needs it.
 */
#include "storage/HXRuntimeInt.h"

#include <random>

#include "engine/core/Random.h"

HXRuntimeInt::HXRuntimeInt(int defaultInt) : m_zk(RandomMask()), m_val(defaultInt ^ m_zk) {}

std::int32_t HXRuntimeInt::RandomMask() {
  static engine::RandomGenerator generator([] {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
  }());
  return static_cast<std::int32_t>(generator.NextU32() & 0x7FFFFFFFu);
}

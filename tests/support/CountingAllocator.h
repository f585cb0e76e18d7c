// Replaces the global operator new of the test executable that includes it, and counts heap
// allocations while counting is on. Include it from exactly one source file of an executable;
// every other test of that executable is counted by the same allocator (only while it counts):
// those files define TOBIKAGE_COUNTERS_ONLY before including it, to see the counters alone.
// Memory that libraries take with malloc (Box2D's pools, SDL) is not seen.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocations{0};

inline void* CountedAllocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace testsupport

#ifndef TOBIKAGE_COUNTERS_ONLY
void* operator new(std::size_t size) { return testsupport::CountedAllocate(size); }
void* operator new[](std::size_t size) { return testsupport::CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return testsupport::CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return testsupport::CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

// Replaces the global operator new of the benchmark that includes it (from its one source file)
// and counts heap allocations while g_counting is on, which it is from the start. Memory that
// libraries take with malloc (Box2D's pools, SDL) is not seen.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<bool> g_counting{true};
inline std::atomic<long> g_allocations{0};

// GCC cannot see that this operator new is malloc underneath and warns about the matching free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

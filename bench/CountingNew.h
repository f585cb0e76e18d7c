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
// The whole set is replaced: a form left out (the nothrow one std::stable_sort asks for) would
// make a linker that reads archives in any order (lld) take the game library's replacement as
// well, and the two would clash.
inline void* CountedMalloc(std::size_t size) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

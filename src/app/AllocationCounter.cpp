/*
 * Replaces the plain and nothrow forms of global operator new and delete, so that a request
 * through them bumps one counter before it goes to malloc. The throwing forms share one helper,
 * the nothrow forms repeat its steps, and the deletes only free. With AddressSanitizer the
 * replacements are left out and the count stays 0.
 */
#include "app/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Under AddressSanitizer its own operator new stays, so that it still checks new against delete;
// nothing is counted then.
#if !defined(__SANITIZE_ADDRESS__) && !defined(TOBIKAGE_ASAN)
#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<long long> g_allocations{0};
bool g_tracing = false;
// Set while a stack is being written: an allocation made by backtrace comes back through operator
// new and would otherwise start a trace of its own, without end.
bool g_inTrace = false;

void Trace() {
  if (!g_tracing || g_inTrace) return;
  g_inTrace = true;  // backtrace may allocate the first time
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kHeader[] = "allocation:\n";
  if (write(2, kHeader, sizeof kHeader - 1) < 0) {
  }
  // Unlike backtrace_symbols, this form writes to the descriptor without calling malloc.
  backtrace_symbols_fd(frames, n, 2);
  g_inTrace = false;
}

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  // malloc(0) may return null, which would look like exhausted memory here, so a request for 0
  // bytes takes 1.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

long long AllocationCounter::count() { return g_allocations.load(std::memory_order_relaxed); }
bool AllocationCounter::counting() { return true; }
void AllocationCounter::SetTracing(bool on) { g_tracing = on; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Does not go through Allocate: a bad_alloc leaving a noexcept function would end the program, so
// a failure comes back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#else
long long AllocationCounter::count() { return 0; }
bool AllocationCounter::counting() { return false; }
void AllocationCounter::SetTracing(bool) {}
#endif

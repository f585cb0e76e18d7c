// Counts heap allocations made through operator new, for the benchmark's allocations per frame.
#pragma once

/// The executable that links this (through the benchmark) replaces the global operator new and
/// delete with malloc/free plus one relaxed atomic increment per allocation.
class AllocationCounter {
 public:
  static long long count();
  /// False in sanitizer builds, which keep the sanitizer's allocator and count nothing.
  static bool counting();
  /// While on, every counted allocation also writes its call stack to stderr (the benchmark
  /// turns it on for steady-state frames when TOBIKAGE_TRACE_ALLOCATIONS is set).
  static void SetTracing(bool on);
};

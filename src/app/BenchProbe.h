// Marks, for the benchmark, when a frame's first fixed step begins and when its per-frame calls
// begin, so the fixed steps' own cost can be told apart from the rest of the frame.
#pragma once

#include <time.h>

#include <chrono>

#include "engine/core/Component.h"

class BenchProbe : public engine::Component {
 public:
  using Clock = std::chrono::steady_clock;

  /// Runs before every other component in both the fixed step and the frame.
  int ExecutionOrder() const override { return -1000000; }
  void FixedUpdate() override {
    if (!fixedStarted) {
      fixedStart = Clock::now();
      fixedCpuMs = CpuMs();
    }
    fixedStarted = true;
  }
  void Update() override {
    updateStart = Clock::now();
    updateCpuMs = CpuMs();
  }

  /// Clears the marks before a frame.
  void Begin() { fixedStarted = false; }

  bool fixedStarted = false;
  Clock::time_point fixedStart{};
  Clock::time_point updateStart{};
  // The same marks in this thread's CPU time (ms).
  double fixedCpuMs = 0.0;
  double updateCpuMs = 0.0;

 private:
  static double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
  }
};

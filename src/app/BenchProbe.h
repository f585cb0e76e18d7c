// Marks, for the benchmark, when a frame's first fixed step begins and when its per-frame calls
// begin, so the fixed steps' own cost can be told apart from the rest of the frame.
#pragma once

#include <chrono>

#include "engine/core/Component.h"

class BenchProbe : public engine::Component {
 public:
  using Clock = std::chrono::steady_clock;

  /// Runs before every other component in both the fixed step and the frame.
  int ExecutionOrder() const override { return -1000000; }
  void FixedUpdate() override {
    if (!fixedStarted) fixedStart = Clock::now();
    fixedStarted = true;
  }
  void Update() override { updateStart = Clock::now(); }

  /// Clears the marks before a frame.
  void Begin() { fixedStarted = false; }

  bool fixedStarted = false;
  Clock::time_point fixedStart{};
  Clock::time_point updateStart{};
};

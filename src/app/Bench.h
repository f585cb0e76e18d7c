// The headless benchmark: the bot plays endless runs (or one story mission over and over) for
// some minutes of game time and the frame, fixed-step, physics, placement, allocation, memory
// and start-up figures are printed as one JSON object.
#pragma once

#include "app/AppOptions.h"

class Bench {
 public:
  /// Runs the benchmark with these options (--minutes, --seed, --mission N, --data-dir, --report
  /// FILE also gets the JSON). Returns the exit code.
  static int Run(const AppOptions& options);
};

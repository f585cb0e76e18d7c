// What the command line's report says about the player and the last run: plain JSON for
// scenario checks and tools.
#pragma once

#include <nlohmann/json.hpp>

class RunReport {
 public:
  /// Currencies, experience and level, endless best, mission slots and chest slots; empty
  /// object before the progress is loaded.
  static nlohmann::json Player();
  /// The run: mission, counters, gold, hearts, distance, continues and its outcome ("running",
  /// "continueOffered", "won", "lost", "endless"), the result screen that shows it and that
  /// screen's texts ("screen"); the on-screen texts that overflow, leave the screen or overlap
  /// ("textLayout", as last drawn).
  static nlohmann::json Run();
};

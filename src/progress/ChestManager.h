// Queries over the four chest slots.
#pragma once

class ChestManager {
 public:
  static constexpr int NumberOfChests = 4;

  /// Chest slots whose timer runs and whose opening time is still in the future.
  static int ChestTimersOn();
  /// At least one slot holds no chest.
  static bool ChestSlotAvailable();
};

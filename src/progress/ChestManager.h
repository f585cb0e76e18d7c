// Queries over the four chest slots.
#pragma once

class ChestManager {
 public:
  static constexpr int NumberOfChests = 4;

  /// Chest slots whose timer runs and whose opening time is still in the future.
  static int ChestTimersOn();
  /// Gems to open the chest in slot `chestIndex` now: its minutes left (the full wait while its
  /// timer is off) / 5, rounded up; 0 for a slot out of range.
  static int OpenCost(int chestIndex);
  /// At least one slot holds no chest.
  static bool ChestSlotAvailable();
};

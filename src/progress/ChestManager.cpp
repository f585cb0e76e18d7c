/*
 * Answers questions about the chest slots from the records PlayerStats holds, without changing
 * them. Times are compared with the local clock at the moment of the call, so results change as
 * time passes.
 */
#include "progress/ChestManager.h"

#include <algorithm>
#include <cmath>

#include "progress/PlayerStats.h"
#include "storage/DateTime.h"

int ChestManager::ChestTimersOn() {
  const DateTime now = DateTime::Now();
  int running = 0;
  for (int i = 0; i < NumberOfChests; ++i) {
    const ChestData& chest = PlayerStats::GetChestData(i);
    // A timer flag stays set after its time has come, so the flag alone does not mean the chest is
    // still waiting.
    if (chest.TimerOn() && chest.ChestAvailableTime().SecondsSince(now) / 60.0 > 0.0) ++running;
  }
  return running;
}

bool ChestManager::ChestSlotAvailable() {
  for (int i = 0; i < NumberOfChests; ++i)
    if (PlayerStats::GetChestData(i).ChestType() == CHEST_EMPTY) return true;
  return false;
}

int ChestManager::OpenCost(int chestIndex) {
  if (chestIndex < 0 || chestIndex >= PlayerStats::NumberOfChestSlots) return 0;
  const ChestData& chest = PlayerStats::GetChestData(chestIndex);
  double minutes = chest.WaitTimeInMinutes();
  if (chest.TimerOn()) {
    const double ticks = static_cast<double>(chest.ChestAvailableTime().Ticks() - DateTime::Now().Ticks());
    // A time already past would give negative minutes; it is held at 0, so the chest costs
    // nothing.
    minutes = std::max(0.0, ticks / static_cast<double>(DateTime::TicksPerMinute));
  }
  // Each started block of 5 minutes costs one gem: 61 minutes give 12.2, so 13 gems, and one
  // second left still costs 1.
  return static_cast<int>(std::ceil(minutes / 5.0));
}

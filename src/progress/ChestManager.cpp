#include "progress/ChestManager.h"

#include "progress/PlayerStats.h"

int ChestManager::ChestTimersOn() {
  const DateTime now = DateTime::Now();
  int running = 0;
  for (int i = 0; i < NumberOfChests; ++i) {
    const ChestData& chest = PlayerStats::GetChestData(i);
    if (chest.TimerOn() && chest.ChestAvailableTime().SecondsSince(now) / 60.0 > 0.0) ++running;
  }
  return running;
}

bool ChestManager::ChestSlotAvailable() {
  for (int i = 0; i < NumberOfChests; ++i)
    if (PlayerStats::GetChestData(i).ChestType() == CHEST_EMPTY) return true;
  return false;
}

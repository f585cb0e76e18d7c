/*
 * Holds the gold and health counters of the current run as static values shared by the whole
 * process.
 */
#include "progress/PlayerMissionData.h"

#include "progress/PlayerStats.h"

HXRuntimeInt PlayerMissionData::gameGoldCount;
HXRuntimeInt PlayerMissionData::playerHealth;

void PlayerMissionData::ResetGoldCount() { gameGoldCount = HXRuntimeInt(0); }

// Reads the saved upgrade, so PlayerStats must be initialised first; level 2 gives 3 hearts.
void PlayerMissionData::ResetHealth() { playerHealth = HXRuntimeInt(PlayerStats::PlayerHealthLevel() + 1); }

void PlayerMissionData::CollectGold(int /*count*/) { gameGoldCount.SetValue(gameGoldCount.Value() + 1); }

void PlayerMissionData::PlayerDamaged(bool instantKill) {
  const int health = instantKill ? 0 : playerHealth.Value() - 1;
  playerHealth.SetValue(health < 0 ? 0 : health);
}

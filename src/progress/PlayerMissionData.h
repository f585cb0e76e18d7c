// The two counters of the run in progress: the gold collected in this run and the ninja's
// hearts left. Reset at each mission start; never saved.
#pragma once

#include "storage/HXRuntimeInt.h"

class PlayerMissionData {
 public:
  static int Gold() { return gameGoldCount.Value(); }
  static void SetGold(int gold) { gameGoldCount.SetValue(gold); }
  static int Health() { return playerHealth.Value(); }
  static void SetHealth(int health) { playerHealth.SetValue(health); }

  /// Gold = 0, under a freshly drawn mask.
  static void ResetGoldCount();
  /// Hearts = health upgrade level + 1, under a freshly drawn mask.
  static void ResetHealth();
  /// One coin picked up: Gold grows by exactly one (`count` is the caller's coin count, always 1).
  static void CollectGold(int count);
  /// One hit: a heart less, or none left when `instantKill`; never below 0.
  static void PlayerDamaged(bool instantKill);
  /// No gold and no health, as a fresh process starts (the process-wide reset).
  static void ResetProcessState() { gameGoldCount = playerHealth = HXRuntimeInt(); }

 private:
  static HXRuntimeInt gameGoldCount;
  static HXRuntimeInt playerHealth;
};

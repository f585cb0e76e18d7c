/*
 * Adds one gold to the run and plays the coin sound.
 */
#include "player/GoldPickup.h"

#include "progress/PlayerMissionData.h"
#include "services/SoundEffects.h"

void GoldPickup::Collect() { PlayerMissionData::CollectGold(1); }

void GoldPickup::PlayCollectSound() { SoundEffects::PlayCoinCollect(); }

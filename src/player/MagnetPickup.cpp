/*
 * Turns on the coin magnet shared through Ninja and plays the power-up sound.
 */
#include "player/MagnetPickup.h"

#include "player/Ninja.h"
#include "services/SoundEffects.h"

void MagnetPickup::Collect() { Ninja::SetCoinMagenetOn(); }

void MagnetPickup::PlayCollectSound() { SoundEffects::PlaySoundFX(SoundEffects::soundList.powerupPickup); }

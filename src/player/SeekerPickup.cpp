/*
 * Supplies Pickup's collect hooks; seeking starts through a static call, so no ninja pointer is
 * needed.
 */
#include "player/SeekerPickup.h"

#include "player/Ninja.h"
#include "services/SoundEffects.h"

void SeekerPickup::Collect() { Ninja::SetSeekersOn(); }

void SeekerPickup::PlayCollectSound() { SoundEffects::PlaySoundFX(SoundEffects::soundList.powerupPickup); }

/*
 * Sets the inherited breakSound at start; breaking itself is inherited.
 */
#include "objects/StoneLantern.h"

#include "services/SoundEffects.h"

void StoneLantern::Start() { breakSound = SoundEffects::soundList.stoneLanternBreak; }

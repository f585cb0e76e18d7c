// Ground: a piece of ground of a section; the ground collector takes it back without OnDespawn.
#pragma once

#include "level/LevelItem.h"

class Ground : public LevelItem {};

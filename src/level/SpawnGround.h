// SpawnGround: the marker whose meeting with the ground collector places the next section.
#pragma once

#include "level/LevelItem.h"

class SpawnGround : public LevelItem {};

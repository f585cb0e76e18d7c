// ContinueSpawn: a point where the ninja may be placed again after a continue.
#pragma once

#include "level/LevelItem.h"

class ContinueSpawn : public LevelItem {};

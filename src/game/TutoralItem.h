// A tutorial section's plain level item (scenery placed only in the tutorial); no behaviour of
// its own.
#pragma once

#include "level/LevelItem.h"

class TutoralItem : public LevelItem {};

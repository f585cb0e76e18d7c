// A moving wooden platform the ninja can ride: a moving object with no behaviour of its own.
#pragma once

#include "objects/MovingObject.h"

class MovingWoodPlatform : public MovingObject {};

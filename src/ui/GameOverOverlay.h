// The overlay that plays the win and lose sequences over the end of a run.
#pragma once

#include "engine/core/Component.h"

class GameOverOverlay : public engine::Component {};

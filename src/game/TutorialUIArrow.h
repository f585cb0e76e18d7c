// Marks the arrow pictures of the tutorial's overlays; no behaviour.
#pragma once

#include "engine/core/Component.h"

class TutorialUIArrow : public engine::Component {};

// The tutorial's sections in playing order, one skill each (index into TutorialManager's
// sectionNames).
#pragma once

enum class TutorialSections { SINGLE_JUMP = 0, SLIDE = 1, DIVE_INTO_BRIDGE = 2, SHOOT = 3 };

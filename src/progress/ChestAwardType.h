// The kind of chest in a chest slot; it decides only how long the chest waits.
#pragma once

#include <cstdint>

enum ChestAwardType : std::int32_t {
  CHEST_EMPTY = 0,     // the slot is free
  CHEST_TUTORIAL = 1,  // won in one of the first four missions of the catalogue
  CHEST_LEVEL_1 = 2,   // won later at player level 0 or 1
  CHEST_LEVEL_2 = 3,   // won later at player level 2 or above
};

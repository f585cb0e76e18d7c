// What an opened chest contains, drawn when it is opened.
#pragma once

#include <cstdint>
#include <string_view>

enum CHEST_REWARD : std::int32_t {
  SHURIKEN_1 = 0,  // a shuriken not yet unlocked (1 gem when none is left)
  GEMS_1 = 1,
  GEMS_10 = 2,
  COINS_50 = 3,
  COINS_500 = 4,
  COINS_10 = 5,
};

/// The enumerator's name ("COINS_50"), as analytics reports it.
constexpr std::string_view ChestRewardName(CHEST_REWARD reward) {
  switch (reward) {
    case SHURIKEN_1:
      return "SHURIKEN_1";
    case GEMS_1:
      return "GEMS_1";
    case GEMS_10:
      return "GEMS_10";
    case COINS_50:
      return "COINS_50";
    case COINS_500:
      return "COINS_500";
    case COINS_10:
      return "COINS_10";
  }
  return "COINS_10";
}

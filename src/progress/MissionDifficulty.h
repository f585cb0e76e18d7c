// How hard a mission's level is; only VeryEasy changes which section pools are drawn from.
#pragma once

#include <cstdint>

enum class MissionDifficulty : std::int32_t {
  Easy = 0,
  Medium = 1,
  Hard = 2,
  VeryEasy = 3,
};

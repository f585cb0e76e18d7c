// The kinds of mission; each has its own goal counted during the run.
#pragma once

#include <cstdint>
#include <string_view>

enum class MissionType : std::int32_t {
  Espionage = 0,
  Sabotage = 1,
  Infiltration = 2,
  Assassination = 3,
  Wandering = 4,
  Endless = 5,
};

/// The enumerator name ("Espionage" ... "Endless"), as analytics and data files write it.
constexpr std::string_view MissionTypeName(MissionType type) {
  switch (type) {
    case MissionType::Espionage:
      return "Espionage";
    case MissionType::Sabotage:
      return "Sabotage";
    case MissionType::Infiltration:
      return "Infiltration";
    case MissionType::Assassination:
      return "Assassination";
    case MissionType::Wandering:
      return "Wandering";
    case MissionType::Endless:
      return "Endless";
  }
  return "Espionage";
}

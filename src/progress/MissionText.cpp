/*
 * Picks the localisation keys and the number for a mission's title and description from its type
 * and goal. Title and Desc put these through engine::Localization; the record's own titleKey is
 * not consulted here.
 */
#include "progress/MissionText.h"

#include "engine/platform/Localization.h"

// The returned views point at string literals, so they stay valid after the mission is gone.
std::string_view MissionText::TitleKey(const MissionData& mission) {
  switch (mission.missionType) {
    case MissionType::Espionage:
      return "MISSION_ESPIONAGE_TITLE";
    case MissionType::Sabotage:
      return "MISSION_SABOTAGE_TITLE";
    case MissionType::Infiltration:
      return "MISSION_INFILTRATION_TITLE";
    case MissionType::Assassination:
      return "MISSION_ASSASSINATION_TITLE";
    case MissionType::Wandering:
      return "MISSION_WANDERING_TITLE";
    case MissionType::Endless:
      return "GAME_TITLE";
  }
  // Reached only by a value outside the enumerators, which a cast from an integer can produce.
  return "GAME_TITLE";
}

std::string_view MissionText::DescKey(const MissionData& mission) {
  switch (mission.missionType) {
    case MissionType::Espionage:
      return "MISSION_ESPIONAGE_DESC";
    case MissionType::Sabotage:
      return "MISSION_SABOTAGE_DESC";
    case MissionType::Infiltration:
      return "MISSION_INFILTRATION_DESC";
    case MissionType::Assassination:
      return "MISSION_ASSASSINATION_DESC";
    case MissionType::Wandering:
      return "MISSION_WANDERING_DESC";
    case MissionType::Endless:
      return "";
  }
  return "";
}

std::string MissionText::Title(const MissionData& mission) { return engine::Localization::Get(TitleKey(mission)); }

std::string MissionText::Desc(const MissionData& mission) {
  // Endless has no description, so it returns before any look-up or formatting.
  if (mission.missionType == MissionType::Endless) return {};
  return engine::Localization::FormatCount(DescKey(mission), DescNumber(mission));
}

int MissionText::DescNumber(const MissionData& mission) {
  // An Infiltration goal of 30 is shown as 300; for the other types the goal is shown unchanged.
  return mission.missionType == MissionType::Infiltration ? mission.goal * 10 : mission.goal;
}

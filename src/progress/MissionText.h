// The localised title and description of a mission record, as the menus, the intro card and the
// HUD show them.
#pragma once

#include <string>
#include <string_view>

#include "progress/MissionData.h"

class MissionText {
 public:
  /// The localised title by type.
  static std::string Title(const MissionData& mission);
  /// The localised description with the goal in its "{0}"; empty for Endless.
  static std::string Desc(const MissionData& mission);
  /// Localisation keys of a mission's title and description, and the number for its "{0}".
  static std::string_view TitleKey(const MissionData& mission);
  static std::string_view DescKey(const MissionData& mission);
  static int DescNumber(const MissionData& mission);
};

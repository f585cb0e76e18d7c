// A mission catalogue (story or endless): the ordered mission records, and the mapping of a
// catalogue position past the end onto the repeating part of the catalogue.
#pragma once

#include <string_view>
#include <vector>

#include "progress/MissionData.h"

struct MissionList {
  /// First catalogue index of the part that repeats once the player has gone past the end.
  static constexpr int REPEAT_MISSIONS_AT = 200;

  std::vector<MissionData> missions;

  /// The record index to use for catalogue position `index`: the index itself while it is in
  /// the list, else mapped by GetModIndex until it is. A catalogue of REPEAT_MISSIONS_AT
  /// records or fewer can never map below its length; it is then served modulo its length.
  int GetMissionAtIndex(int index) const;

  /// The catalogue at a data asset path ("Missions/MissionList"); empty when missing.
  static MissionList Load(std::string_view path);
  static MissionList FromJson(const nlohmann::json& value, std::string_view file);

 private:
  int GetModIndex(int index) const;
};

// The authoring flags of a level section: which difficulty pools and mission types it was made
// for, whether it opens an end sequence and whether it is a test section. Kept in the section's
// source; the game never reads them (a section's pool comes from the level groups), the checker
// applies the rules of the pools a section claims.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

struct LevelSection {
  bool test = false;
  bool veryEasy = false;
  bool easy = false;
  bool medium = false;
  bool hard = false;
  bool Espionage = false;
  bool Sabotage = false;
  bool Infiltration = false;
  bool Assassination = false;
  bool Wandering = false;
  bool IsEndSection = false;

  /// Every flag with its source key, in the order the source and the inspector list them.
  struct Flag {
    std::string_view key;
    bool LevelSection::*field;
  };
  static const std::array<Flag, 11>& Flags();

  bool any() const;
  bool anyMissionType() const;
  bool anyDifficulty() const;
  bool operator==(const LevelSection&) const = default;

  /// {"veryEasy": true, ...} with every flag, in Flags() order.
  nlohmann::ordered_json ToJson() const;
  /// Reads the flags present; a missing flag is false. A flag that is not a bool is put in
  /// `error` (naming its key) and read as false.
  static LevelSection FromJson(const nlohmann::ordered_json& value, std::string* error = nullptr);
};

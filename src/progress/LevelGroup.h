// A named, ordered list of level sections; each name is a resource under "LevelData/".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

struct LevelGroup {
  std::vector<std::string> levelList;

  /// Reads {"levelList": [...]} from a data asset ("Missions/LevelGroups/Easy") or from an
  /// object written inline in a catalogue. Bad entries are reported against `file` and `key`
  /// and skipped.
  static LevelGroup FromJson(const nlohmann::json& value, std::string_view file, std::string_view key);
  /// The group stored as the data asset at `path`; empty (with a logged error) when missing.
  static LevelGroup Load(std::string_view path);
};

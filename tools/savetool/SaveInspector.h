// Reads the save file and preferences of a data folder, read-only, and reports every key of
// the game with its value and whether it passed its integrity check.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

class SaveInspector {
 public:
  explicit SaveInspector(std::filesystem::path dataDir);

  /// The whole report: the file, its load result, every progress and settings key, the count of
  /// entries that belong to no known key, and the preferences.
  nlohmann::ordered_json Dump() const;
  /// True when the save file loads and every stored key passes. `why` lists what failed.
  bool Check(std::string& why) const;

 private:
  std::filesystem::path m_dataDir;
};

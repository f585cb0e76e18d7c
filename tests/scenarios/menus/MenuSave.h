// Saves prepared for the menu scenarios, the preferences file a run left, and scripts.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace menutest {

/// build/screenshots/menus, for the pictures the scenarios leave for a person to look at.
inline std::filesystem::path ShotDir() { return testsupport::ShotDir("menus"); }

inline std::string Script(const testsupport::TempDir& dir, const std::string& text) {
  return testsupport::WriteScript(dir, text);
}

inline nlohmann::json Prefs(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "preferences.json");
  nlohmann::json j;
  if (in) in >> j;
  return j;
}

/// A player past the tutorial with some gold and gems: "play" opens the main menu.
void SeedPlayer(const std::filesystem::path& dataDir);

}  // namespace menutest

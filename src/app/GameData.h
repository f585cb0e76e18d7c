// Where the game's data (hand-written and generated assets) is found at run time.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gamedata {

/// One place the data may be: a label for messages and the folders it is made of (the build
/// tree's data is two folders, the source assets and the generated ones; installed data is one).
struct Place {
  std::string label;
  std::vector<std::filesystem::path> roots;
};

struct Found {
  std::vector<std::filesystem::path> roots;  ///< empty when no place holds complete data
  std::string error;                         ///< the message when none does
};

/// The entries a complete data folder has: files, and folders ending in '/' that must hold at
/// least one file.
const std::vector<std::string>& RequiredEntries();

/// The places searched, in order. An override (--assets-dir, else TOBIKAGE_ASSETS_DIR, named
/// by `overrideLabel`) is the only place when given. Otherwise: "assets" beside the executable,
/// the share folder of the prefix the executable sits in, the configured install prefix's share
/// folder, and the build's own folders when the executable is part of that build.
std::vector<Place> Places(const std::filesystem::path& overrideDir, const std::string& overrideLabel,
                          const std::filesystem::path& executable);

/// The first place whose folders hold every entry of `required` (the game's: RequiredEntries());
/// otherwise one message naming what was looked for, each place and what it lacks.
Found Find(const std::vector<Place>& places, const std::vector<std::string>& required = RequiredEntries());

/// The running executable's path (/proc/self/exe; `argv0` when that cannot be read).
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace gamedata

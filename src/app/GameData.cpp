/*
 * Finds the folders the game reads its data from. ExecutablePath gives the running program's path,
 * Places turns it into an ordered list of candidates, and Find takes the first candidate whose
 * folders together hold the required entries. The file checks use error codes, so a missing or
 * unreadable folder counts as lacking data instead of throwing. When no candidate is complete, the
 * roots stay empty and the error tells what each place lacked.
 */
#include "app/GameData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <system_error>

#include "BuildPaths.h"

namespace fs = std::filesystem;

namespace gamedata {
namespace {

// Where `p` would be with "." and ".." taken out and symbolic links followed as far as they exist.
fs::path Normal(const fs::path& p) {
  std::error_code ec;
  // When this reports an error, the path is tidied as text alone and links in it stay unfollowed.
  fs::path n = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : n;
}

bool Inside(const fs::path& path, const fs::path& folder) {
  // For the folder /b, /b/bin/game gives bin/game and is inside, while /c/game gives ../c/game and
  // is not. The folder itself gives "." and counts as inside.
  const fs::path rel = Normal(path).lexically_relative(Normal(folder));
  return !rel.empty() && *rel.begin() != "..";
}

bool HasEntry(const fs::path& root, const std::string& entry) {
  std::error_code ec;
  if (entry.ends_with('/')) {
    const fs::path dir = root / entry.substr(0, entry.size() - 1);
    if (!fs::is_directory(dir, ec)) return false;
    // Only files directly in the folder count, not those in its subfolders.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) return true;
    return false;
  }
  return fs::is_regular_file(root / entry, ec);
}

}  // namespace

const std::vector<std::string>& RequiredEntries() {
  static const std::vector<std::string> entries = {
      "Text/en.json", "Missions/MissionList.json", "Recycle/RecycleList.json", "Atlases/", "Sounds/", "LevelData/"};
  return entries;
}

std::vector<Place> Places(const fs::path& overrideDir, const std::string& overrideLabel, const fs::path& executable) {
  // With no fallback, a wrong override ends in an error naming it instead of quietly loading other
  // data.
  if (!overrideDir.empty()) return {{overrideLabel, {overrideDir}}};
  std::vector<Place> places;
  const fs::path exeDir = Normal(executable).parent_path();
  places.push_back({"beside the executable", {exeDir / "assets"}});
  // The prefix the executable is installed in, wherever that copy has been moved.
  const fs::path relative = exeDir / TOBIKAGE_BIN_TO_DATA_DIR;
  places.push_back({"installed data", {Normal(relative)}});
  const fs::path configured = Normal(TOBIKAGE_INSTALL_DATA_DIR);
  // Both paths went through Normal, so an install that was not moved gives equal paths and is
  // listed once.
  if (configured != places.back().roots.front()) places.push_back({"installed data", {configured}});
  // A developer's run from the build: the source tree's assets and the generated ones. Only for
  // executables of that build, so an installed copy never reads a checkout.
  if (Inside(executable, TOBIKAGE_BUILD_DIR))
    places.push_back({"the build's folders", {TOBIKAGE_ASSET_DIR, TOBIKAGE_GEN_ASSET_DIR}});
  return places;
}

Found Find(const std::vector<Place>& places, const std::vector<std::string>& required) {
  Found found;
  std::string lines;
  for (const auto& place : places) {
    std::vector<std::string> missing;
    bool anyFolder = false;
    for (const auto& root : place.roots) {
      std::error_code ec;
      anyFolder = anyFolder || fs::is_directory(root, ec);
    }
    for (const auto& entry : required) {
      bool present = false;
      // Either root of a two-folder place may hold the entry, but entries are not pooled across
      // places.
      for (const auto& root : place.roots) present = present || HasEntry(root, entry);
      if (!present) missing.push_back(entry);
    }
    if (missing.empty()) {
      found.roots = place.roots;
      return found;
    }
    std::string where;
    for (const auto& root : place.roots) where += (where.empty() ? "" : " + ") + root.string();
    lines +=
        fmt::format("\n  {} ({}): {}", where, place.label,
                    anyFolder ? "lacks " + fmt::format("{}", fmt::join(missing, ", ")) : std::string("no such folder"));
  }
  found.error = fmt::format(
      "the game's data was not found. A data folder holds {}; looked in:{}\n"
      "Reinstall the game, or name the data folder with --assets-dir DIR or TOBIKAGE_ASSETS_DIR.",
      fmt::join(required, ", "), lines);
  return found;
}

fs::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  return fs::absolute(argv0 ? argv0 : "tobikage", ec);
}

}  // namespace gamedata

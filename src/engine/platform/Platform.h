// The platform's places and services: the player's data folder, the legacy files folder,
// and the system browser.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class Platform {
 public:
  /// Chooses the data folder: `dataDir` (the --data-dir option) if given, else the
  /// TOBIKAGE_DATA_DIR environment variable, else SDL's per-user folder for tobikage. The
  /// folder is created when missing; a folder that cannot be made is logged and kept (writes
  /// into it then fail and are reported by the writer).
  static void Init(std::string_view dataDir = {});
  /// The data folder (chosen on first use when Init was not called).
  static const std::filesystem::path& DataDir();
  /// Uses another data folder (tests use a temporary one); created when missing. False when
  /// it cannot be made.
  static bool SetDataDir(const std::filesystem::path& dir);
  /// The folder older versions kept their files in (the internal files folder on Android).
  /// The data folder unless set.
  static const std::filesystem::path& LegacyDir();
  /// Empty goes back to following the data folder.
  static void SetLegacyDir(const std::filesystem::path& dir);

  /// Opens the page in the system browser. Headless runs, and runs without a real video
  /// driver, only log it. False when nothing was opened.
  static bool OpenURL(std::string_view url);
  static void SetHeadless(bool headless);
  static bool headless();

  /// Back to the state before Init: no folder chosen, legacy folder following it (tests).
  static void Reset();
};

}  // namespace engine

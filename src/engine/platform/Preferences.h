// The device-level preferences store: a few named ints and strings kept in a small JSON file in
// the data folder, apart from the save file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// All state is static: one store per process. Nothing is written until Save(); the store is
/// usable (empty, in memory) before Open() too.
class Preferences {
 public:
  /// A preferences file is a few hundred bytes; anything larger than this is not one.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  /// Loads the store from `path`. A missing file gives an empty store. One that cannot be read
  /// (not a regular file, larger than kMaxFileBytes, a read error, nested too deep, not a JSON
  /// object) is logged with its path, moved aside (same folder, ".broken-<n>" appended) so it
  /// is kept, and the store starts empty. Values of another type are logged by key and dropped,
  /// and the file as it was is kept the same way before the first Save() rewrites it. Replaces
  /// whatever was in memory.
  static void Open(const std::filesystem::path& path);
  /// Forgets the file and every value (tests).
  static void Close();
  static const std::filesystem::path& path();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  /// Writes the store atomically (temporary file, fsync, rename, fsync of the folder). On
  /// failure the reason is logged, the previous file stays as it was and false is returned.
  /// Without an opened path there is nowhere to write: false.
  static bool Save();
};

}  // namespace engine

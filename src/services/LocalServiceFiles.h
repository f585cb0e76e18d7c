// Where the local services (analytics, games service) keep their files, and the small file
// chores they share: time stamps and keeping an unreadable file aside.
#pragma once

#include <filesystem>
#include <string>

class LocalServiceFiles {
 public:
  /// The player's data folder: the folder of the opened preferences file (so a run or a test
  /// with its own data folder keeps the services' files there too), else the platform's data
  /// folder.
  static std::filesystem::path Folder();
  /// The wall-clock time now in UTC, "YYYY-MM-DDTHH:MM:SSZ" (records for the player, not game
  /// time).
  static std::string NowUtc();
  /// Moves an unreadable `path` (a file, a directory, anything) to a name no later write uses
  /// (".broken-<n>" appended) so it is kept as it is. Returns the new path; empty (and logged)
  /// when it could not be moved.
  static std::filesystem::path MoveAside(const std::filesystem::path& path);
  /// Writes `bytes`, the file at `path` as it was read, to such a name before `path` is
  /// rewritten. Returns the copy's path; empty (and logged) when it could not be written.
  static std::filesystem::path KeepCopy(const std::filesystem::path& path, const std::string& bytes);
};

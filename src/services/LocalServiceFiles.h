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
  /// Copies `path` to a name no later write uses (".broken-<n>" appended) so what could not be
  /// read is kept. Returns the copy's path; empty (and logged) when it could not be made.
  static std::filesystem::path KeepAside(const std::filesystem::path& path);
};

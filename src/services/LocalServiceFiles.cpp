/*
 * Picks the folder for the local services' files, stamps times in UTC, and wraps KeepAside so that
 * a file is moved or copied to a spare name with the outcome logged. Both wrappers return an empty
 * path on failure, which the caller has to check before it overwrites anything.
 */
#include "services/LocalServiceFiles.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/KeepAside.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

std::filesystem::path LocalServiceFiles::Folder() {
  const std::filesystem::path& prefs = engine::Preferences::path();
  // A bare file name has no parent folder, so it falls through to the platform's data folder.
  if (!prefs.empty() && prefs.has_parent_path()) return prefs.parent_path();
  return engine::Platform::DataDir();
}

std::string LocalServiceFiles::NowUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // A four-digit year needs 20 characters and the terminator, which fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::filesystem::path LocalServiceFiles::MoveAside(const std::filesystem::path& path) {
  std::string error;
  const std::filesystem::path aside = engine::KeepAside::Move(path, error);
  // An empty path signals the failure; the error text may be empty too, and the message then gives
  // its own reason.
  if (aside.empty()) {
    engine::Log::Errorf("{}: cannot move the unreadable file aside ({}); it will not be overwritten", path.string(),
                        error.empty() ? "too many kept already" : error);
    return {};
  }
  engine::Log::Warningf("{}: the unreadable file is kept as {}", path.string(), aside.string());
  return aside;
}

std::filesystem::path LocalServiceFiles::KeepCopy(const std::filesystem::path& path, const std::string& bytes) {
  std::string error;
  const std::filesystem::path aside = engine::KeepAside::Copy(path, bytes, error);
  if (aside.empty()) {
    engine::Log::Errorf("{}: cannot keep a copy of the file as it was: {}", path.string(),
                        error.empty() ? "too many kept already" : error);
    return {};
  }
  engine::Log::Warningf("{}: the file as it was is kept as {}", path.string(), aside.string());
  return aside;
}

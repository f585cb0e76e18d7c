#include "services/LocalServiceFiles.h"

#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

std::filesystem::path LocalServiceFiles::Folder() {
  const std::filesystem::path& prefs = engine::Preferences::path();
  if (!prefs.empty() && prefs.has_parent_path()) return prefs.parent_path();
  return engine::Platform::DataDir();
}

std::string LocalServiceFiles::NowUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::filesystem::path LocalServiceFiles::KeepAside(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += ".broken-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::copy_file(path, aside, ec);
    if (ec) {
      engine::Log::Errorf("{}: cannot keep a copy of the unreadable file: {}", path.string(), ec.message());
      return {};
    }
    engine::Log::Warningf("{}: the file as it was is kept as {}", path.string(), aside.string());
    return aside;
  }
  engine::Log::Errorf("{}: cannot keep a copy of the unreadable file: too many copies already", path.string());
  return {};
}

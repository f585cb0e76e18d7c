#include "services/LocalServiceFiles.h"

#include <cstdint>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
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

namespace {

std::filesystem::path FreeName(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += ".broken-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec) && !std::filesystem::is_symlink(aside, ec)) return aside;
  }
  return {};
}

}  // namespace

std::filesystem::path LocalServiceFiles::MoveAside(const std::filesystem::path& path) {
  const std::filesystem::path aside = FreeName(path);
  std::error_code ec;
  if (!aside.empty()) std::filesystem::rename(path, aside, ec);
  if (aside.empty() || ec) {
    engine::Log::Errorf("{}: cannot move the unreadable file aside ({}); it will not be overwritten", path.string(),
                        aside.empty() ? "too many kept already" : ec.message());
    return {};
  }
  engine::AtomicFile::SyncDirectory(path.parent_path());
  engine::Log::Warningf("{}: the unreadable file is kept as {}", path.string(), aside.string());
  return aside;
}

std::filesystem::path LocalServiceFiles::KeepCopy(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path aside = FreeName(path);
  std::filesystem::path temp = aside;
  temp += ".tmp";
  std::string error = "too many kept already";
  if (aside.empty() || !engine::AtomicFile::Write(
                           aside, temp, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &error)) {
    engine::Log::Errorf("{}: cannot keep a copy of the file as it was: {}", path.string(), error);
    return {};
  }
  engine::Log::Warningf("{}: the file as it was is kept as {}", path.string(), aside.string());
  return aside;
}

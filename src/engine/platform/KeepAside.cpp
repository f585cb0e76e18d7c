/*
 * Puts a file's bytes under a free numbered name beside it, by renaming the file or by writing a
 * copy. Both ways ask FreeName first, and an empty path with an empty error means that no name was
 * left.
 */
#include "engine/platform/KeepAside.h"

#include <cstdint>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine::KeepAside {

std::filesystem::path FreeName(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += ".broken-" + std::to_string(n);
    // exists follows links, so a dangling symlink looks absent to it and needs its own test.
    if (!std::filesystem::exists(aside, ec) && !std::filesystem::is_symlink(aside, ec)) return aside;
  }
  return {};
}

std::filesystem::path Move(const std::filesystem::path& path, std::string& error) {
  error.clear();
  const std::filesystem::path aside = FreeName(path);
  if (aside.empty()) return {};
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  AtomicFile::SyncDirectory(path.parent_path());
  return aside;
}

std::filesystem::path Copy(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
  error.clear();
  const std::filesystem::path aside = FreeName(path);
  if (aside.empty()) return {};
  std::filesystem::path temp = aside;
  temp += ".tmp";
  if (AtomicFile::Write(aside, temp, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &error))
    return aside;
  // An empty error is kept for the case of no free name, so a failed write must carry some text.
  if (error.empty()) error = "the write failed";
  return {};
}

}  // namespace engine::KeepAside

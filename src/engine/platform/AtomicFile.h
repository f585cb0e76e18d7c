// Whole-file writes that survive a crash or power cut: the old file or the new one, never a
// torn or empty one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

class AtomicFile {
 public:
  /// Writes `bytes` to `tempPath`, flushes it to the device (fsync), renames it over `path` and
  /// flushes the folder. On any failure the temporary file is removed, `path` is untouched, the
  /// reason is put in `error` (when given) and false is returned. Both paths must be in the same
  /// folder.
  static bool Write(const std::filesystem::path& path, const std::filesystem::path& tempPath,
                    std::span<const std::uint8_t> bytes, std::string* error = nullptr);

  /// Flushes a folder's entry list (after a rename or unlink in it). False when it cannot.
  static bool SyncDirectory(const std::filesystem::path& dir);
};

}  // namespace engine

// Reading a whole data file that came from outside the game's control (a player's folder, a
// file given on the command line): only a regular file is read, never more than a stated number
// of bytes, and no failure ever escapes as an exception. A FIFO does not block, a device such as
// /dev/zero is refused without reading, a directory is refused by name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadStatus {
  Ok,
  /// Nothing at the path (the usual "start fresh" case, not an error).
  Missing,
  /// A directory, FIFO, socket or device.
  NotRegular,
  /// Larger than the bound given.
  TooLarge,
  /// Could not be opened or read (permissions, an I/O error).
  Failed,
};

/// Reads the regular file at `path` into `out`, up to `maxBytes`. Everything but Ok leaves
/// `out` empty and, when `error` is given, puts a plain reason there ("is a directory", "is
/// larger than 1048576 bytes", "cannot be read: Input/output error"); the caller adds the file's
/// name. Opening never blocks and reading never goes past maxBytes + 1 bytes, whatever the
/// file claims its size is.
FileReadStatus ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                               std::string* error = nullptr);

/// Short name of a status for logs and tests.
std::string_view FileReadStatusName(FileReadStatus status);

}  // namespace engine

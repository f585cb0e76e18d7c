/*
 * Replaces a file by way of a flushed temporary one and a rename. The order in Write carries the
 * guarantee: the bytes must reach the device before the rename gives them the real name. Data
 * writes and their flush go through FileCalls, while open, close and rename are called directly.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/FileCalls.h"

namespace engine {
namespace {

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what;
}

std::string Errno(const char* step, const std::filesystem::path& p) {
  return std::string(step) + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

bool AtomicFile::SyncDirectory(const std::filesystem::path& dir) {
  // The parent of a bare name such as "save.json" is empty, which open would refuse, so empty
  // means the current folder.
  const std::filesystem::path d = dir.empty() ? std::filesystem::path(".") : dir;
  int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool AtomicFile::Write(const std::filesystem::path& path, const std::filesystem::path& tempPath,
                       std::span<const std::uint8_t> bytes, std::string* error) {
  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, Errno("cannot create", tempPath));
    return false;
  }
  // Callers build the message first, since close and unlink here may change errno.
  auto fail = [&](const std::string& what) {
    if (fd >= 0) ::close(fd);
    ::unlink(tempPath.c_str());
    SetError(error, what);
    return false;
  };
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes; the next round goes on from `done`.
    ssize_t n = FileCalls::Current().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Errno("cannot write", tempPath));
    }
    done += static_cast<size_t>(n);
  }
  if (FileCalls::Current().fsync(fd) != 0) return fail(Errno("cannot flush", tempPath));
  if (::close(fd) != 0) {
    // Marks the descriptor as given up, so fail does not close it a second time.
    fd = -1;
    return fail(Errno("cannot close", tempPath));
  }
  fd = -1;
  if (std::rename(tempPath.c_str(), path.c_str()) != 0) return fail(Errno("cannot replace", path));
  // The rename is durable only once the folder itself is flushed. The new file is in place
  // either way, so a folder that cannot be flushed is not a failed write.
  SyncDirectory(path.parent_path());
  return true;
}

}  // namespace engine

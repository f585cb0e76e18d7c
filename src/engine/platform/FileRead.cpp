/*
 * Reads one regular file into a string under a size bound and turns each outcome into a status.
 * The path is opened first and then examined through the descriptor, so the checks apply to the
 * very file that is read. After that a loop reads until end of file, growing the buffer to at most
 * one byte past the bound, which is how a file that is too long shows itself.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/platform/FileCalls.h"

namespace engine {
namespace {

void SetError(std::string* error, std::string what) {
  if (error) *error = std::move(what);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a pipe (FIFO)";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  return "is not a regular file";
}

}  // namespace

FileReadStatus ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                               std::string* error) {
  out.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return FileReadStatus::Missing;
    if (errno == EISDIR) {
      SetError(error, "is a directory");
      return FileReadStatus::NotRegular;
    }
    SetError(error, std::string("cannot be opened: ") + std::strerror(errno));
    return FileReadStatus::Failed;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetError(error, std::string("cannot be examined: ") + std::strerror(errno));
    return FileReadStatus::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    SetError(error, KindOf(st.st_mode));
    return FileReadStatus::NotRegular;
  }
  auto tooLarge = [&] {
    out.clear();
    SetError(error, "is larger than " + std::to_string(maxBytes) + " bytes");
    return FileReadStatus::TooLarge;
  };
  // A size already over the bound is refused before the buffer is allocated.
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  // A regular file never blocks, so the flag can stay; the size is only a hint (the file may
  // grow or shrink while it is read), the bound is kept by the loop.
  out.resize(static_cast<std::size_t>(st.st_size) + 1 > maxBytes + 1 ? maxBytes + 1
                                                                     : static_cast<std::size_t>(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    // The buffer is full but the end has not been seen. With maxBytes 10 and a file that grew from
    // 4 bytes to 20, the buffer goes from 5 to 11 bytes; once 11 are read, that is over 10 and the
    // answer is TooLarge.
    if (have == out.size()) {
      if (have > maxBytes) return tooLarge();
      out.resize(std::min(maxBytes + 1, out.size() * 2 + 4096));
    }
    const ssize_t n = FileCalls::Current().read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, so that nothing done before the message is built can change it.
      const int saved = errno;
      out.clear();
      SetError(error, std::string("cannot be read: ") + std::strerror(saved));
      return FileReadStatus::Failed;
    }
    // The spare byte beyond the stated size lets an unchanged file reach this end-of-file read
    // without another resize.
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) return tooLarge();
  out.resize(have);
  return FileReadStatus::Ok;
}

std::string_view FileReadStatusName(FileReadStatus status) {
  switch (status) {
    case FileReadStatus::Ok:
      return "ok";
    case FileReadStatus::Missing:
      return "missing";
    case FileReadStatus::NotRegular:
      return "not a regular file";
    case FileReadStatus::TooLarge:
      return "too large";
    case FileReadStatus::Failed:
      return "failed";
  }
  return "?";
}

}  // namespace engine

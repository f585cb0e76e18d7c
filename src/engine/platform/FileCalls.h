// The few system calls through which the game reads and writes its data files. They are a seam
// so tests can make a disk fail (a read error, a full disk part-way through a write) without a
// real broken device; the game itself never changes them.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace engine {

struct FileCalls {
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*fsync)(int fd);

  /// The calls in use (the system's own unless a test replaced them).
  static FileCalls& Current();
  /// The system's own calls.
  static FileCalls System();
};

/// Puts test calls in place for its lifetime and the previous ones back after.
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(FileCalls calls) : m_previous(FileCalls::Current()) { FileCalls::Current() = calls; }
  ~ScopedFileCalls() { FileCalls::Current() = m_previous; }
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  FileCalls m_previous;
};

}  // namespace engine

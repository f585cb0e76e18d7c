/*
 * Turns events into JSON lines and appends them to a file, with a queue in memory between the two.
 * CustomEvent queues a line and calls Flush, which writes the whole queue as one batch and empties
 * it only on success, so a failed batch is tried again with the next event. Flush opens the file
 * through OpenForAppend and calls Rotate when the batch would pass the size limit.
 */
#include "services/LocalAnalyticsService.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileCalls.h"
#include "services/LocalServiceFiles.h"

// At least one rotated file is kept, because Rotate always moves the live file to number 1.
LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path file, std::uintmax_t maxBytes, int keepFiles)
    : m_file(std::move(file)), m_maxBytes(maxBytes), m_keepFiles(keepFiles < 1 ? 1 : keepFiles) {}

std::filesystem::path LocalAnalyticsService::RotatedFile(int n) const {
  std::filesystem::path p = m_file;
  p += fmt::format(".{}", n);
  return p;
}

nlohmann::json LocalAnalyticsService::EventJson(std::string_view name, const AnalyticsParameters& parameters,
                                                std::string_view time) {
  nlohmann::json params = nlohmann::json::object();
  // The visit hands over the value in its own type, so a number is stored as a JSON number and not
  // as text.
  for (const auto& [key, value] : parameters)
    std::visit([&params, &key = key](const auto& v) { params[key] = v; }, value);
  return {{"event", std::string(name)}, {"time", std::string(time)}, {"params", std::move(params)}};
}

bool LocalAnalyticsService::Rotate() {
  std::error_code ec;
  std::filesystem::remove(RotatedFile(m_keepFiles), ec);
  // Goes from the highest number down, so no rename lands on a file that still has to move. With 3
  // kept, .3 is removed, .2 becomes .3, .1 becomes .2, and last the live file becomes .1.
  for (int n = m_keepFiles - 1; n >= 1; --n) {
    if (!std::filesystem::exists(RotatedFile(n), ec)) continue;
    std::filesystem::rename(RotatedFile(n), RotatedFile(n + 1), ec);
    if (ec) {
      engine::Log::Errorf("{}: analytics not rotated: {}", RotatedFile(n).string(), ec.message());
      return false;
    }
  }
  std::filesystem::rename(m_file, RotatedFile(1), ec);
  if (ec) {
    engine::Log::Errorf("{}: analytics not rotated: {}", m_file.string(), ec.message());
    return false;
  }
  return true;
}

int LocalAnalyticsService::OpenForAppend(std::string& error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read and write: the last byte is looked at. O_NONBLOCK: never wait on a FIFO.
    const int fd = ::open(m_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so it holds for the very file
    // that will be written.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    const int saved = errno;
    if (fd >= 0) ::close(fd);
    // A directory gives EISDIR and a special file such as a socket ENXIO; both go on to be moved
    // aside, and the second attempt then creates a new file. Moving the file would not help with
    // other errors, such as a missing permission, so they end here.
    if (fd < 0 && saved != EISDIR && saved != ENXIO) {
      error = std::string("cannot open the file: ") + std::strerror(saved);
      return -1;
    }
    engine::Log::Errorf("{}: not a regular file; analytics start a new one", m_file.string());
    if (LocalServiceFiles::MoveAside(m_file).empty()) break;
  }
  error = "the path is taken by something that is not a regular file";
  return -1;
}

bool LocalAnalyticsService::Flush() {
  if (m_waiting.empty()) return true;
  std::string error;
  int fd = OpenForAppend(error);
  std::string batch;
  for (const std::string& line : m_waiting) batch += line;
  struct stat st {};
  // With a limit of 100 bytes and a file of 90, a batch of 20 rotates first, while a batch of 10
  // fills the file to exactly 100 and does not.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 &&
      static_cast<std::uintmax_t>(st.st_size) + batch.size() > m_maxBytes) {
    // Rotate before the lines would pass the limit; an empty file is never rotated, so a line
    // longer than the limit still gets written. When rotating fails (logged) the file grows on
    // rather than the events being lost.
    ::close(fd);
    Rotate();
    fd = OpenForAppend(error);
  }
  off_t size = 0;
  if (fd >= 0) {
    size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    // Starts as a line end, so an empty file or a failed read adds nothing to the batch.
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') batch.insert(batch.begin(), '\n');
    std::size_t done = 0;
    // A write may take only part of the batch, so the loop goes on from where it stopped. A result
    // of 0 is treated as a full disk, since errno says nothing then.
    while (done < batch.size()) {
      const ssize_t n = engine::FileCalls::Current().write(fd, batch.data() + done, batch.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = std::string("cannot write: ") + std::strerror(n < 0 ? errno : ENOSPC);
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    // `size` is the length before this append, so cutting back to it removes the partial lines,
    // and the queue can be written again without repeating them.
    if (done < batch.size() && done > 0 && ::ftruncate(fd, size) != 0)
      engine::Log::Errorf("{}: a cut-short analytics line could not be taken back: {}", m_file.string(),
                          std::strerror(errno));
    if (::close(fd) != 0 && done == batch.size()) error = std::string("cannot close: ") + std::strerror(errno);
    if (done == batch.size() && error.empty()) {
      if (m_failing) engine::Log::Infof("{}: {} waiting analytics events written", m_file.string(), m_waiting.size());
      m_waiting.clear();
      m_failing = false;
      return true;
    }
  }
  if (!m_failing)
    engine::Log::Errorf("{}: analytics not written ({}); {} events wait for the next try", m_file.string(), error,
                        m_waiting.size());
  m_failing = true;
  return false;
}

void LocalAnalyticsService::CustomEvent(std::string_view name, const AnalyticsParameters& parameters) {
  std::string line = EventJson(name, parameters, LocalServiceFiles::NowUtc())
                         .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                     "\n";
  if (m_waiting.size() >= kMaxWaiting) {
    m_waiting.pop_front();
    if (m_dropped++ == 0)
      engine::Log::Errorf("{}: more than {} analytics events could not be written; the oldest are dropped",
                          m_file.string(), kMaxWaiting);
  }
  m_waiting.push_back(std::move(line));
  if (!Flush() && m_waiting.size() == 1)
    engine::Log::Errorf("{}: analytics event '{}' not written yet", m_file.string(), name);
}

LocalAnalyticsService::~LocalAnalyticsService() {
  if (!Flush())
    engine::Log::Errorf("{}: {} analytics events could not be written and are lost", m_file.string(), m_waiting.size());
}

// The analytics service of this build: every event appended as one JSON line to a file in the
// data folder, the file rotated before it grows past a few megabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "services/AnalyticsService.h"

/// A line: {"event": NAME, "time": "YYYY-MM-DDTHH:MM:SSZ", "params": {KEY: VALUE, ...}}.
/// Before a line would take the file past `maxBytes`, the file becomes NAME.1 (NAME.1 becomes
/// NAME.2 and so on up to `keepFiles`; the oldest is dropped) and a new file is started, so the
/// events never take more than about (keepFiles + 1) × maxBytes.
///
/// A line is whole or absent: an append cut short (a full disk) is cut back off the file, and
/// the event waits in memory (up to kMaxWaiting of them, the oldest dropped first, with a log
/// line saying how many) to be written with the next event or by Flush(). A file left ending
/// in a torn line (by a crash) gets a line end before the next event, so no event is glued onto
/// it. Anything at the path that is not a regular file (a directory, a FIFO, a device) is moved
/// aside and a new file is started. The game never waits on any of this.
class LocalAnalyticsService : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kDefaultMaxBytes = 4u * 1024u * 1024u;
  static constexpr int kDefaultKeepFiles = 3;
  static constexpr std::size_t kMaxWaiting = 256;

  explicit LocalAnalyticsService(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes,
                                 int keepFiles = kDefaultKeepFiles);
  /// Tries once more to write what is waiting; what still cannot be written is logged as lost.
  ~LocalAnalyticsService() override;

  void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  /// Writes the events still waiting. False when some remain unwritten.
  bool Flush();
  /// Events not yet written (a failed append keeps them here).
  std::size_t waiting() const { return m_waiting.size(); }

  const std::filesystem::path& file() const { return m_file; }
  /// The file of rotation `n` (1 = the most recent one).
  std::filesystem::path RotatedFile(int n) const;
  /// The JSON line of an event, without the line end (tests, tools).
  static nlohmann::json EventJson(std::string_view name, const AnalyticsParameters& parameters, std::string_view time);

 private:
  bool Rotate();
  /// Opens the file for appending, moving aside what is not a regular file. -1 when it cannot.
  int OpenForAppend(std::string& error);

  std::filesystem::path m_file;
  std::uintmax_t m_maxBytes;
  int m_keepFiles;
  std::deque<std::string> m_waiting;  // whole lines with their line ends
  std::size_t m_dropped = 0;          // events dropped because too many were waiting
  bool m_failing = false;             // the last append failed (log the first and the recovery)
};

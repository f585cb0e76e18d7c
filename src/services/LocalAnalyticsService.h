// The analytics service of this build: every event appended as one JSON line to a file in the
// data folder, the file rotated before it grows past a few megabytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "services/AnalyticsService.h"

/// A line: {"event": NAME, "time": "YYYY-MM-DDTHH:MM:SSZ", "params": {KEY: VALUE, ...}}.
/// Before a line would take the file past `maxBytes`, the file becomes NAME.1 (NAME.1 becomes
/// NAME.2 and so on up to `keepFiles`; the oldest is dropped) and a new file is started, so the
/// events never take more than about (keepFiles + 1) × maxBytes. A write that fails is logged
/// and the event is dropped; the game goes on.
class LocalAnalyticsService : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kDefaultMaxBytes = 4u * 1024u * 1024u;
  static constexpr int kDefaultKeepFiles = 3;

  explicit LocalAnalyticsService(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes,
                                 int keepFiles = kDefaultKeepFiles);

  void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) override;

  const std::filesystem::path& file() const { return m_file; }
  /// The file of rotation `n` (1 = the most recent one).
  std::filesystem::path RotatedFile(int n) const;
  /// The JSON line of an event, without the line end (tests, tools).
  static nlohmann::json EventJson(std::string_view name, const AnalyticsParameters& parameters, std::string_view time);

 private:
  bool Rotate();

  std::filesystem::path m_file;
  std::uintmax_t m_maxBytes;
  int m_keepFiles;
};

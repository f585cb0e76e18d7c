// A record of what the game asked its audio to do (effects played, music started, stopped,
// muted), frame by frame, so a headless run can show which sounds came at which moments.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

/// Off by default; the app's report or a test turns it on. Keeps at most kMaxEntries (the
/// oldest go first); `dropped()` counts those.
class AudioTrace {
 public:
  struct Entry {
    std::int64_t frame = 0;
    /// "effect" or "music".
    std::string source;
    /// "play", "stop", "mute", "unmute".
    std::string action;
    /// The clip's name ("" for stop and the switches).
    std::string clip;
  };
  static constexpr size_t kMaxEntries = 4096;

  static void Enable(bool on);
  static bool enabled();
  static void Record(std::string_view source, std::string_view action, std::string_view clip = {});
  static const std::vector<Entry>& entries();
  static std::uint64_t dropped();
  static void Clear();
  /// {"entries": [[frame, source, action, clip], ...], "dropped": n}
  static nlohmann::json Json();
};

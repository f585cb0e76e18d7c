// The diagnostic log: plain lines to stderr, with an optional capture for tests and the report.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  enum class Kind { Info, Warning, Error };

  static void Write(Kind kind, std::string_view line);
  static void Info(std::string_view line) { Write(Kind::Info, line); }
  static void Warning(std::string_view line) { Write(Kind::Warning, line); }
  static void Error(std::string_view line) { Write(Kind::Error, line); }

  template <typename... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Info(fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Warning(fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Error(fmt::format(f, std::forward<Args>(args)...));
  }

  /// Bad content: names the file and the key, as every data error must.
  static void DataError(std::string_view file, std::string_view key, std::string_view what);

  /// Keeps every line written from now on (tests read them back). Off by default.
  static void SetCapture(bool on);
  static const std::vector<std::string>& Captured();
  static void ClearCaptured();
  /// Silences stderr (the lines are still captured when capture is on).
  static void SetQuiet(bool quiet);
  /// Counts of warnings and errors since start (the report shows them).
  static int ErrorCount();
  static int WarningCount();
  /// No capture, nothing captured, not quiet and nothing counted, as a fresh process starts
  /// (the process-wide reset).
  static void ResetProcessState();
};

}  // namespace engine

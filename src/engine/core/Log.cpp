/*
 * Sends lines of every kind through Write, which counts warnings and errors, captures if asked and
 * prints to stderr unless quiet. The switches, counts and captured lines are shared by the whole
 * process until ResetProcessState puts them back.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool g_capture = false;
bool g_quiet = false;
int g_errors = 0;
int g_warnings = 0;
// A function-local static is built on first use, so a line captured during static initialisation
// finds it ready.
std::vector<std::string>& CaptureBuffer() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

void Log::Write(Kind kind, std::string_view line) {
  const char* prefix = kind == Kind::Error ? "error: " : (kind == Kind::Warning ? "warning: " : "");
  if (kind == Kind::Error) ++g_errors;
  if (kind == Kind::Warning) ++g_warnings;
  if (g_capture) CaptureBuffer().emplace_back(std::string(prefix) + std::string(line));
  // The length is passed because a string_view need not end in a null.
  if (!g_quiet) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void Log::DataError(std::string_view file, std::string_view key, std::string_view what) {
  Error(fmt::format("{}: key '{}': {}", file, key, what));
}

void Log::SetCapture(bool on) { g_capture = on; }
const std::vector<std::string>& Log::Captured() { return CaptureBuffer(); }
void Log::ClearCaptured() { CaptureBuffer().clear(); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
int Log::ErrorCount() { return g_errors; }
int Log::WarningCount() { return g_warnings; }

void Log::ResetProcessState() {
  g_capture = false;
  CaptureBuffer().clear();
  g_quiet = false;
  g_errors = 0;
  g_warnings = 0;
}

}  // namespace engine

// Runs the real tobikage executable headless in a child process and reads its report.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

struct GameRun {
  int exitCode = -1;
  nlohmann::json report;
  std::string output;  // stdout and stderr together
};

/// build/screenshots/FOLDER, for the pictures the scenarios leave for a person to look at.
/// TOBIKAGE_SCREENSHOT_DIR stands for build/screenshots when set: runs of one binary at the same
/// time (scripts/test-isolation.sh) each write and read back their own pictures.
inline std::filesystem::path ShotDir(const std::string& folder) {
  const char* root = std::getenv("TOBIKAGE_SCREENSHOT_DIR");
  std::filesystem::path d =
      (root && *root ? std::filesystem::path(root) : std::filesystem::path(TOBIKAGE_BINARY_DIR) / "screenshots") /
      folder;
  std::filesystem::create_directories(d);
  return d;
}

/// Writes an input script (for --script) into the test's folder and returns its path.
inline std::string WriteScript(const TempDir& dir, const std::string& text, const std::string& name = "script.txt") {
  return dir.Write(name, text).string();
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// Runs `tobikage --headless --data-dir DIR --report DIR/report.json ARGS...`.
inline GameRun RunGame(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  GameRun run;
  auto reportFile = dir / "report.json";
  auto outFile = dir / "output.txt";
  std::filesystem::remove(reportFile);
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quote(TOBIKAGE_EXE) +
                    " --headless --data-dir " + Quote((dir / "data").string()) + " --report " +
                    Quote(reportFile.string());
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " > " + Quote(outFile.string()) + " 2>&1";
  int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(outFile);
  std::stringstream ss;
  ss << out.rdbuf();
  run.output = ss.str();
  std::ifstream in(reportFile);
  if (in) {
    try {
      in >> run.report;
    } catch (...) {
      run.report = nlohmann::json();
    }
  }
  return run;
}

inline std::vector<std::string> StackOf(const GameRun& run) {
  std::vector<std::string> s;
  if (run.report.contains("panelStack"))
    for (const auto& p : run.report["panelStack"]) s.push_back(p.get<std::string>());
  return s;
}

}  // namespace testsupport

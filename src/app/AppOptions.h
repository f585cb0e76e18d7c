// The command line of the desktop build.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  /// Frames to run before leaving; -1 = until the player quits (windowed) or the default
  /// headless length.
  long long frames = -1;
  std::optional<unsigned> seed;
  std::string dataDir;
  /// The game's data folder when named (--assets-dir or TOBIKAGE_ASSETS_DIR, which says
  /// `assetsDirSource`); empty: searched for.
  std::string assetsDir;
  std::string assetsDirSource;
  std::string scriptFile;
  std::string screenshotFile;
  std::string reportFile;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string lang;
  // Direct starts for testing and level making.
  std::optional<int> mission;
  bool endless = false;
  std::string previewSection;
  /// The section editor on this section; its sources in sectionsDir (empty: the checkout's
  /// content/sections), its documents in sectionsDir/LevelData then.
  std::string editSection;
  std::string sectionsDir;
  // The autoplay bot, replays and the benchmark.
  bool bot = false;
  /// --bot novice: the bot plays with a new player's reaction time and slips.
  bool botNovice = false;
  std::string recordFile;
  std::string replayFile;
  /// --replay-in-data-dir: the replay plays in the data folder itself (its files kept aside
  /// first) rather than in a temporary one.
  bool replayInDataDir = false;
  bool bench = false;
  /// Game time the benchmark plays, in minutes.
  double benchMinutes = 2.0;
  /// Every pool bin starts with this many times its listed start count (the same live work
  /// with more switched-off objects waiting: a frame's cost must not follow them).
  int poolScale = 1;

  /// The most game time --bench --minutes takes.
  static constexpr double kMaxBenchMinutes = 24.0 * 60.0;

  /// Frames a headless run lasts when --frames is not given.
  static constexpr long long kDefaultHeadlessFrames = 600;
  /// Frames a headless bot run lasts at most when --frames is not given (30 minutes).
  static constexpr long long kDefaultBotFrames = 30LL * 60 * 60;
};

/// Parses argv. On --help or --version prints and sets exitCode 0; on a bad option prints a
/// clear message and sets exitCode 2. Returns the options when the game should start.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, int& exitCode);

#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include "BuildPaths.h"

namespace {
bool ParseDigits(std::string_view s, int& out) {
  if (s.size() < 2 || s.size() > 5) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseDigits(text.substr(0, x), width) && ParseDigits(text.substr(x + 1), height);
}
}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, int& exitCode) {
  AppOptions o;
  CLI::App app{"tobikage — a side-scrolling ninja runner", "tobikage"};
  app.set_version_flag("--version", std::string(TOBIKAGE_VERSION));
  app.add_flag("--headless", o.headless, "No window and no sound device; fixed 1/60 s frames");
  app.add_option("--frames", o.frames, "Frames to run, then leave")->check(CLI::NonNegativeNumber);
  unsigned seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the global random generator");
  app.add_option("--data-dir", o.dataDir, "Folder for the save, preferences and service files (also TOBIKAGE_DATA_DIR)");
  app.add_option("--script", o.scriptFile, "Input script: one event a line, 'at FRAME ...'")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshotFile, "Write the last frame as PNG");
  app.add_option("--report", o.reportFile, "Write a JSON report on exit");
  std::string window;
  auto* windowOpt = app.add_option("--window", window, "Window size WxH (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  app.add_option("--lang", o.lang, "Language code of the texts (en, de, fr, ja ...)");
  int mission = 0;
  auto* missionOpt = app.add_option("--mission", mission, "Start this story mission directly (catalogue index)")
                         ->check(CLI::NonNegativeNumber);
  app.add_flag("--endless", o.endless, "Start the endless run directly");
  app.add_option("--preview-section", o.previewSection, "Place one level section alone and show all of it");
  missionOpt->excludes("--endless");
  app.add_flag("--bot", o.bot, "The autoplay bot plays (a demo in a window)");
  app.add_option("--record", o.recordFile, "Record the seed and every frame's input to FILE");
  auto* replayOpt = app.add_option("--replay", o.replayFile, "Play back a recorded run")->check(CLI::ExistingFile);
  auto* benchOpt = app.add_flag("--bench", o.bench, "Headless: the bot plays endless runs; prints the costs as JSON");
  auto* minutesOpt = app.add_option("--minutes", o.benchMinutes, "Game time of --bench in minutes")
                         ->check(CLI::PositiveNumber);
  minutesOpt->needs(benchOpt);
  replayOpt->excludes("--bot")->excludes("--script")->excludes("--mission")->excludes("--endless")->excludes(benchOpt);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = app.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", TOBIKAGE_VERSION);
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tobikage: %s\nRun 'tobikage --help' for the options.\n", e.what());
    exitCode = 2;
    return std::nullopt;
  }
  if (*seedOpt) o.seed = seed;
  if (*missionOpt) o.mission = mission;
  if (*windowOpt) {
    // WIDTHxHEIGHT, each 2 to 5 digits. Parsed by hand: GCC's sanitizer builds warn falsely
    // inside std::regex.
    int width = 0, height = 0;
    if (!ParseWindowSize(window, width, height)) {
      std::fprintf(stderr, "tobikage: --window: expected WIDTHxHEIGHT such as 1280x720, got '%s'\n", window.c_str());
      exitCode = 2;
      return std::nullopt;
    }
    o.windowWidth = width;
    o.windowHeight = height;
    if (o.windowWidth < 160 || o.windowHeight < 120) {
      std::fprintf(stderr, "tobikage: --window: %dx%d is too small (at least 160x120)\n", o.windowWidth, o.windowHeight);
      exitCode = 2;
      return std::nullopt;
    }
  }
  if (o.dataDir.empty())
    if (const char* env = std::getenv("TOBIKAGE_DATA_DIR"); env && *env) o.dataDir = env;
  exitCode = 0;
  return o;
}

/*
 * Turns the command line into an AppOptions in two stages. CLI11 first parses argv, runs the check
 * attached to each option and applies the rules on which options need or exclude each other. What
 * CLI11 cannot store directly is then copied over from locals, the window size is parsed, and
 * folders not named on the command line are taken from the environment. A result without options
 * means the program should leave with exitCode.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "BuildPaths.h"
#include "app/Replay.h"

namespace {
// Takes 2 to 5 plain digits, so the value is at most 99999 and cannot overflow an int. A sign, a
// space or any other character fails, and `out` is written only on success.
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

// The option checks of CLI11 print their bounds in full (a double's largest value has 309
// digits) and let NaN through: ours name the range in plain numbers.
CLI::Validator WholeNumber(long long lo, long long hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        long long v = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        // A number too large for long long sets ec, and p short of the end means trailing text:
        // "12abc" stops at the 'a' and is refused.
        if (ec != std::errc() || p != end || v < lo || v > hi)
          return fmt::format("expected a whole number from {} to {}, got '{}'", lo, hi, text);
        return {};
      },
      fmt::format("{}..{}", lo, hi));
}

CLI::Validator PositiveUpTo(double hi) {
  return CLI::Validator(
      [hi](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        // from_chars also reads "inf" and "nan", so both are ruled out here. Zero is refused,
        // while `hi` itself is allowed.
        if (ec != std::errc() || p != end || !std::isfinite(v) || !(v > 0.0) || v > hi)
          return fmt::format("expected a number above 0 and at most {}, got '{}'", hi, text);
        return {};
      },
      fmt::format("(0, {}]", hi));
}

CLI::Validator NotEmpty(const char* what) {
  return CLI::Validator(
      [what](std::string& text) -> std::string {
        return text.empty() ? fmt::format("needs {}; '' names none", what) : "";
      },
      "");
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not all digits. When only the height is bad, `width` has already been written.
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
  // The check refuses negative numbers, so the default of -1 can only mean that --frames was not
  // given.
  app.add_option("--frames", o.frames, "Frames to run, then leave")->check(WholeNumber(0, Replay::kMaxFrames));
  // Read into a local because AppOptions holds an optional: after the parse seedOpt tells whether
  // it was given, which keeps --seed 0 apart from no seed.
  unsigned seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the global random generator")
                      ->check(WholeNumber(0, std::numeric_limits<unsigned>::max()));
  app.add_option("--assets-dir", o.assetsDir,
                 "Folder of the game's data (also TOBIKAGE_ASSETS_DIR); searched for when not given")
      ->check(NotEmpty("a folder"));
  app.add_option("--data-dir", o.dataDir, "Folder for the save, preferences and service files (also TOBIKAGE_DATA_DIR)")
      ->check(NotEmpty("a folder"));
  app.add_option("--script", o.scriptFile, "Input script: one event a line, 'at FRAME ...'")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshotFile, "Write the last frame as PNG");
  app.add_option("--report", o.reportFile, "Write a JSON report on exit");
  std::string window;
  // Kept as text with no check attached; its form and smallest size are tested after the parse.
  auto* windowOpt = app.add_option("--window", window, "Window size WxH (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  app.add_option("--lang", o.lang, "Language code of the texts (en, de, fr, ja ...)");
  int mission = 0;
  auto* missionOpt = app.add_option("--mission", mission, "Start this story mission directly (catalogue index)")
                         ->check(WholeNumber(0, std::numeric_limits<int>::max()));
  app.add_flag("--endless", o.endless, "Start the endless run directly");
  app.add_option("--preview-section", o.previewSection, "Place one level section alone and show all of it")
      ->check(NotEmpty("a section name"));
  // Excluding by name looks the option up at once, so these calls must come after the named option
  // has been added. That is why the exclusions stand apart from the options they belong to.
  missionOpt->excludes("--endless");
  auto* editOpt = app.add_option("--edit", o.editSection, "Open the section editor on content/sections/NAME.json");
  app.add_option("--sections-dir", o.sectionsDir,
                 "With --edit: the folder of section sources (default content/sections)")
      ->needs(editOpt);
  editOpt->excludes("--mission")->excludes("--endless")->excludes("--preview-section");
  std::string botSkill;
  // The value is optional: a bare --bot leaves botSkill empty, which is why the empty string is
  // among the accepted values.
  auto* botOpt = app.add_option("--bot", botSkill,
                                "The autoplay bot plays (a demo in a window): 'full' (the default) or 'novice', a new "
                                "player's reactions and slips, drawn from --seed")
                     ->expected(0, 1)
                     ->check(CLI::IsMember({"", "full", "novice"}));
  app.add_option("--record", o.recordFile, "Record the seed and every frame's input to FILE");
  auto* replayOpt = app.add_option("--replay", o.replayFile, "Play back a recorded run")->check(CLI::ExistingFile);
  auto* benchOpt = app.add_flag("--bench", o.bench,
                                "Headless: the bot plays endless runs (or --mission N); prints the costs as JSON");
  // Without this option benchMinutes keeps its default of 2; with it, up to 1440 minutes are
  // taken, fractions included.
  auto* minutesOpt = app.add_option("--minutes", o.benchMinutes, "Game time of --bench in minutes")
                         ->check(PositiveUpTo(AppOptions::kMaxBenchMinutes));
  minutesOpt->needs(benchOpt);
  app.add_flag("--replay-in-data-dir", o.replayInDataDir,
               "Play --replay in the data folder itself (its files are kept aside first)")
      ->needs(replayOpt);
  auto* poolScaleOpt =
      app.add_option("--pool-scale", o.poolScale, "Multiply every pool bin's start count (the bench's scaling runs)")
          ->check(CLI::Range(1, 64));
  poolScaleOpt->needs(benchOpt);
  editOpt->excludes("--bot");
  // A replay cannot be combined with the editor, the benchmark, or the options that supply input
  // or choose what to start.
  replayOpt->excludes(editOpt)
      ->excludes("--bot")
      ->excludes("--script")
      ->excludes("--mission")
      ->excludes("--endless")
      ->excludes(benchOpt);

  // Help and version requests arrive as exceptions derived from ParseError, so they must be caught
  // before it; otherwise they would be reported as bad options with exit code 2.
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
  if (*botOpt) {
    o.bot = true;
    // An empty value and "full" both leave this false.
    o.botNovice = botSkill == "novice";
  }
  // Mission 0 is a valid index, so the test is whether the option was given, not its value.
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
    // The digits alone allow sizes down to 10x10, so the minimum is tested separately: 200x100
    // parses but is refused for its height.
    if (o.windowWidth < 160 || o.windowHeight < 120) {
      std::fprintf(stderr, "tobikage: --window: %dx%d is too small (at least 160x120)\n", o.windowWidth,
                   o.windowHeight);
      exitCode = 2;
      return std::nullopt;
    }
  }
  // The command line wins over the environment, and a variable set to nothing counts as not set.
  // An empty dataDir here means the option was absent, since its check refuses ''.
  if (o.dataDir.empty())
    if (const char* env = std::getenv("TOBIKAGE_DATA_DIR"); env && *env) o.dataDir = env;
  // The source is stored with the folder to tell which of the two named it. When neither did, both
  // strings stay empty.
  if (!o.assetsDir.empty()) {
    o.assetsDirSource = "--assets-dir";
  } else if (const char* env = std::getenv("TOBIKAGE_ASSETS_DIR"); env && *env) {
    o.assetsDir = env;
    o.assetsDirSource = "TOBIKAGE_ASSETS_DIR";
  }
  exitCode = 0;
  return o;
}

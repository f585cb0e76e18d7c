/*
 * Holds the process-wide folder choices and the headless switch in one State and answers queries
 * from it. Folders are resolved lazily: LegacyDir falls back to DataDir, which runs Init without
 * an argument when nothing was chosen yet. OpenURL looks at the same state and at SDL's current
 * video driver before it hands the address to SDL.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
  bool chosen = false;
  bool headless = false;
  std::filesystem::path dataDir;
  std::filesystem::path legacyDir;  // empty = the data folder
};

State& S() {
  static State s;
  return s;
}

bool MakeFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // create_directories also returns false for a folder that already exists, so the error code and
  // the is_directory check decide instead of its result.
  if (ec || !std::filesystem::is_directory(dir)) {
    Log::Errorf("data folder '{}' cannot be made: {}", dir.string(), ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

std::filesystem::path UserFolder() {
  char* pref = SDL_GetPrefPath("tobikage", "tobikage");
  if (!pref) {
    Log::Warningf("no per-user folder ({}); using ./tobikage-data", SDL_GetError());
    return std::filesystem::path("tobikage-data");
  }
  std::filesystem::path dir(pref);
  // SDL gives the caller ownership of the string; the path has its own copy by now.
  SDL_free(pref);
  return dir;
}

// Offscreen and dummy drivers, or no video at all, mean nobody is looking at a browser.
bool NoDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  std::string name = driver;
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

void Platform::Init(std::string_view dataDir) {
  State& s = S();
  std::filesystem::path dir;
  if (!dataDir.empty())
    dir = std::filesystem::path(std::string(dataDir));
  else if (const char* env = std::getenv("TOBIKAGE_DATA_DIR"); env && *env)
    dir = std::filesystem::path(env);
  else
    dir = UserFolder();
  s.dataDir = dir;
  // Set whether or not MakeFolder succeeds, so DataDir does not run Init again on each call.
  s.chosen = true;
  MakeFolder(dir);
}

const std::filesystem::path& Platform::DataDir() {
  if (!S().chosen) Init();
  return S().dataDir;
}

bool Platform::SetDataDir(const std::filesystem::path& dir) {
  State& s = S();
  s.dataDir = dir;
  s.chosen = true;
  return MakeFolder(dir);
}

const std::filesystem::path& Platform::LegacyDir() {
  const State& s = S();
  return s.legacyDir.empty() ? DataDir() : s.legacyDir;
}

void Platform::SetLegacyDir(const std::filesystem::path& dir) { S().legacyDir = dir; }

bool Platform::OpenURL(std::string_view url) {
  // A string_view need not end in a null, which SDL_OpenURL needs.
  std::string u(url);
  if (S().headless || NoDisplay()) {
    Log::Infof("open URL (not opened without a display): {}", u);
    return false;
  }
  if (SDL_OpenURL(u.c_str()) != 0) {
    Log::Warningf("could not open {}: {}", u, SDL_GetError());
    return false;
  }
  return true;
}

void Platform::SetHeadless(bool headless) { S().headless = headless; }
bool Platform::headless() { return S().headless; }

void Platform::Reset() { S() = State{}; }

}  // namespace engine

// Fuzz target: a preferences file from outside is opened, read and written back. A malformed
// file must be moved aside and the store start empty; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzScratch.h"
#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzScratch scratch("prefs");
  const std::filesystem::path path = scratch.WriteAlone("preferences.json", data, size);
  engine::Preferences::Open(path);
  engine::Preferences::GetInt("SWIPETYPE");
  engine::Preferences::GetString("reviewAsk", "");
  engine::Preferences::HasKey("ISFIRSTGAME");
  engine::Preferences::SetInt("sound_key", 1);
  if (engine::Preferences::Save()) {
    engine::Preferences::Open(path);
    if (engine::Preferences::GetInt("sound_key") != 1) __builtin_trap();
  }
  engine::Preferences::Close();
  return 0;
}

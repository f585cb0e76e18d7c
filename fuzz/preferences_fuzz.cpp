// Fuzz target: a preferences file from outside is opened, read and written back. A malformed
// file must be moved aside and the store start empty; nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {
// Files go to memory when the system has a RAM disk: the fuzzer writes one per input.
std::filesystem::path ScratchRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

struct Folder {
  Folder() : dir(ScratchRoot() / ("tobikage-prefs-fuzz-" + std::to_string(getpid()))) { engine::Log::SetQuiet(true); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  const std::filesystem::path& dir = folder.dir;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path path = dir / "preferences.json";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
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

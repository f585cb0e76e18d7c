// Fuzz target: a games-service file from outside is loaded, signed in to, reported to and
// written back. What cannot be read is reported and kept; nothing may crash, and a report that
// the service says it stored must be there when the file is loaded again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "services/LocalGamesService.h"

namespace {
// Files go to memory when the system has a RAM disk: the fuzzer writes one per input.
std::filesystem::path ScratchRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

struct Folder {
  Folder() : dir(ScratchRoot() / ("tobikage-games-fuzz-" + std::to_string(getpid()))) { engine::Log::SetQuiet(true); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  std::error_code ec;
  std::filesystem::remove_all(folder.dir, ec);
  std::filesystem::create_directories(folder.dir, ec);
  const std::filesystem::path path = folder.dir / LocalGamesService::kFileName;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::uint64_t before = 0;
  bool stored = false;
  {
    LocalGamesService service(path);
    before = service.EventCount("fuzz_event");
    service.Authenticate(nullptr);
    (void)service.LeaderboardEntries("fuzz_board");
    (void)service.Achievements();
    service.SubmitEvent("fuzz_event", 3);
    service.ReportScore("fuzz_board", 7);
    stored = service.IsSignedIn() && service.Flush();
  }
  if (stored && LocalGamesService(path).EventCount("fuzz_event") != before + 3) __builtin_trap();
  return 0;
}

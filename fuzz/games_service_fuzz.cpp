// Fuzz target: a games-service file from outside is loaded, signed in to, reported to and
// written back. What cannot be read is reported and kept; nothing may crash, and a report that
// the service says it stored must be there when the file is loaded again.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzScratch.h"
#include "services/LocalGamesService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzScratch scratch("games");
  const std::filesystem::path path = scratch.WriteAlone(LocalGamesService::kFileName, data, size);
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

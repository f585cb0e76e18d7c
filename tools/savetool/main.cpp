// tobikage-save: `dump` prints every progress and settings key of a data folder's save with its
// value and integrity status as JSON; `check` exits 0 when the save loads and every stored key
// passes, 1 otherwise. Reads only.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "SaveInspector.h"
#include "engine/core/Log.h"

namespace {

// The game's data folder when none is given: TOBIKAGE_DATA_DIR, else the per-user folder SDL
// uses on Linux. Worked out here rather than asked of SDL, which would create it.
std::filesystem::path DefaultDataDir() {
  if (const char* env = std::getenv("TOBIKAGE_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tobikage" / "tobikage";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tobikage" / "tobikage";
  return ".";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Inspects the tobikage save file of a data folder (read-only)."};
  app.require_subcommand(1);
  std::string dataDir;
  CLI::App* dump =
      app.add_subcommand("dump", "Print every progress and settings key with its value and integrity, as JSON");
  CLI::App* check =
      app.add_subcommand("check", "Exit 0 when the save loads and every stored key passes its check, 1 otherwise");
  for (CLI::App* sub : {dump, check}) sub->add_option("--data-dir", dataDir, "The data folder (default: the game's)");
  CLI11_PARSE(app, argc, argv);

  engine::Log::SetQuiet(true);  // the report says everything the log would
  const SaveInspector inspector(dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir));
  if (dump->parsed()) {
    std::cout << inspector.Dump().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
  }
  std::string why;
  if (inspector.Check(why)) {
    std::cout << "ok\n";
    return 0;
  }
  std::cout << why;
  return 1;
}

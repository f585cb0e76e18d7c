#include <SDL.h>

#include <cstdio>

#include "app/AppOptions.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "engine/assets/Resources.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = ParseAppOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  const auto data = gamedata::Find(gamedata::Places(options->assetsDir, options->assetsDirSource,
                                                    gamedata::ExecutablePath(argc > 0 ? argv[0] : nullptr)));
  if (data.roots.empty()) {
    std::fprintf(stderr, "tobikage: %s\n", data.error.c_str());
    // Started from a desktop menu nobody reads stderr.
    if (!options->headless && !options->bench)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "tobikage cannot start", data.error.c_str(), nullptr);
    return 1;
  }
  engine::Resources::SetRoots(data.roots);
  Game game(std::move(*options));
  return game.Run();
}

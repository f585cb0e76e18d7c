#include <SDL.h>

#include <cstdio>
#include <string_view>

#include "app/AppOptions.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/OpenGlProbe.h"
#include "engine/assets/Resources.h"

int main(int argc, char** argv) {
  // The window's OpenGL question, asked of a child copy of the game (see OpenGlProbe.h).
  if (argc == 2 && std::string_view(argv[1]) == openglprobe::kArgument) return openglprobe::RunInChild();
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

#include "app/AppOptions.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = ParseAppOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  Game game(std::move(*options));
  return game.Run();
}

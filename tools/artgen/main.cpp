// tobikage-artgen: paints the game's sprite atlases from the sources in content/art and writes
// them as NAME.png + NAME.json into the generated-asset folder. Deterministic: the same sources
// give the same files.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ArtBook.h"
#include "IconPainter.h"

int main(int argc, char** argv) {
  std::filesystem::path art, out, sheet, icons;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--art"))
      art = argv[i + 1];
    else if (!std::strcmp(argv[i], "--out"))
      out = argv[i + 1];
    else if (!std::strcmp(argv[i], "--sheet"))
      sheet = argv[i + 1];
    else if (!std::strcmp(argv[i], "--icons"))
      icons = argv[i + 1];
  }
  if (art.empty() || out.empty()) {
    std::fprintf(stderr,
                 "usage: tobikage-artgen --art content/art --out assets-gen/Atlases [--sheet preview.png] [--icons "
                 "assets-gen/Icons]\n");
    return 2;
  }
  if (TTF_Init() != 0) std::fprintf(stderr, "artgen: no font rendering: %s\n", TTF_GetError());
  artgen::Content content(art);
  artgen::ArtBook book(content);
  bool ok = book.PaintAll() && book.WriteAll(out);
  if (ok && !sheet.empty()) ok = book.WriteContactSheet(sheet);
  if (ok && !icons.empty()) ok = artgen::IconPainter::WriteAll(content, icons);
  TTF_Quit();
  // Everything that could be painted was written; bad sources still fail the build so that
  // the reported faults are seen and mended.
  if (content.ErrorCount() > 0) {
    std::fprintf(stderr, "artgen: %d data error(s) reported above\n", content.ErrorCount());
    return 3;
  }
  return ok ? 0 : 1;
}

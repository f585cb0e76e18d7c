// Test support: a temporary asset folder with a small sprite atlas of solid colours, made the
// way the content pipeline makes atlases (PNG plus JSON), and the resource roots pointed at it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"

namespace rendertest {

/// Colours of the atlas "test" (ARGB).
inline constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u,
                               kMagenta = 0xFFFF00FFu, kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

/// Sprites of "test" (40 x 20 PNG, 100 pixels per unit):
///   red, green, blue: 10 x 10 solid, pivot centre
///   split: 20 x 10, left half yellow, right half magenta, pivot bottom-left
///   white: 10 x 10 solid, pivot centre
class TempAssets {
 public:
  TempAssets() {
    static int counter = 0;
    m_dir = std::filesystem::temp_directory_path() /
            ("tobikage-render-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(m_dir / "Atlases");
    m_oldRoots = engine::Resources::Roots();
    engine::Resources::SetRoots({m_dir});
    engine::Sprites::Clear();
    engine::Time::Reset();
    WriteAtlas();
  }
  ~TempAssets() {
    engine::Sprites::Clear();
    engine::Resources::SetRoots(m_oldRoots);
    engine::Time::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& dir() const { return m_dir; }

  void WriteFile(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((m_dir / relative).parent_path());
    std::ofstream(m_dir / relative) << text;
    engine::Resources::ClearCache();
  }

 private:
  void WriteAtlas() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    auto fill = [&](int x, int y, int w, int h, std::uint32_t c) {
      SDL_Rect r{x, y, w, h};
      SDL_FillRect(s, &r, c);
    };
    fill(0, 0, 40, 20, 0x00000000u);
    fill(0, 0, 10, 10, kRed);
    fill(10, 0, 10, 10, kGreen);
    fill(20, 0, 10, 10, kBlue);
    fill(0, 10, 10, 10, kYellow);
    fill(10, 10, 10, 10, kMagenta);
    fill(20, 10, 10, 10, kWhite);
    IMG_SavePNG(s, (m_dir / "Atlases" / "test.png").string().c_str());
    SDL_FreeSurface(s);
    WriteFile("Atlases/test.json", R"({"texture": "test.png", "pixelsPerUnit": 100, "sprites": {
      "red":   {"rect": [0, 0, 10, 10], "pivot": [0.5, 0.5]},
      "green": {"rect": [10, 0, 10, 10], "pivot": [0.5, 0.5]},
      "blue":  {"rect": [20, 0, 10, 10], "pivot": [0.5, 0.5]},
      "split": {"rect": [0, 10, 20, 10], "pivot": [0, 0]},
      "white": {"rect": [20, 10, 10, 10], "pivot": [0.5, 0.5]}}})");
  }

  std::filesystem::path m_dir;
  std::vector<std::filesystem::path> m_oldRoots;
};

/// Pixel of a captured frame in screen coordinates (origin bottom-left), as ARGB.
inline std::uint32_t PixelAt(SDL_Surface* s, int x, int yFromBottom) {
  const int y = s->h - 1 - yFromBottom;
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
  std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  // Compare colours only; the software renderer leaves the alpha of the target as it was.
  return v | 0xFF000000u;
}

/// Captured lines that contain text.
inline int CountLogLines(const std::string& text) {
  int n = 0;
  for (const auto& line : engine::Log::Captured())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace rendertest

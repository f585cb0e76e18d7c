#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct FontCache {
  std::map<std::string, TTF_Font*, std::less<>> fonts;  // null = cannot be opened
  std::set<std::string, std::less<>> reported;
};
FontCache& Cache() {
  static auto* cache = new FontCache();  // fonts stay open until the process ends
  return *cache;
}

std::string FindFontFile(std::string_view name) {
  const auto res = Resources::Resolve("Fonts/" + std::string(name));
  if (!res.empty()) return res.string();
  const std::filesystem::path system =
      std::filesystem::path("/usr/share/fonts/truetype/dejavu") / (std::string(name) + ".ttf");
  std::error_code ec;
  return std::filesystem::is_regular_file(system, ec) ? system.string() : std::string();
}
}  // namespace

TTF_Font* Fonts::Get(std::string_view name, int pixelSize, int outline) {
  if (pixelSize < 1) pixelSize = 1;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (Cache().reported.emplace("(ttf)").second) Log::Errorf("text rendering could not start: {}", TTF_GetError());
    return nullptr;
  }
  const std::string key = std::string(name) + "|" + std::to_string(pixelSize) + "|" + std::to_string(outline);
  auto& fonts = Cache().fonts;
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* font = nullptr;
  const std::string file = FindFontFile(name);
  if (file.empty()) {
    if (Cache().reported.emplace(std::string(name)).second)
      Log::Errorf("font '{}' not found; its texts are not drawn", name);
  } else {
    font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
      if (Cache().reported.emplace(std::string(name)).second)
        Log::Errorf("{}: cannot be opened as a font ({})", file, TTF_GetError());
    } else if (outline > 0) {
      TTF_SetFontOutline(font, outline);
    }
  }
  fonts.emplace(key, font);
  return font;
}

}  // namespace engine

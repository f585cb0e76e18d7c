#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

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
  // Resolved files by font name (empty = none), so fontconfig is asked once per name.
  std::map<std::string, std::string, std::less<>> files;
};
FontCache& Cache() {
  static auto* cache = new FontCache();  // fonts stay open until the process ends
  return *cache;
}

// The system's font for `name` through fontconfig: the font whose PostScript name it is
// ("DejaVuSans-Bold"), else the closest match fontconfig offers for it as a family name, with a
// warning. Empty when fontconfig has no font at all.
std::string SystemFontFile(std::string_view name) {
  if (!FcInit()) return {};
  const std::string wanted(name);
  std::string file;
  // Exact: a font that calls itself by this name.
  if (FcPattern* pattern = FcPatternCreate()) {
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(wanted.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
      FcChar8* path = nullptr;
      for (int i = 0; i < set->nfont && file.empty(); ++i)
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
      FcFontSetDestroy(set);
    }
    if (objects) FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  if (!file.empty()) return file;
  // Closest: what fontconfig would draw for that family (its default sans font at worst).
  if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.c_str()))) {
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  if (!file.empty()) Log::Warningf("font '{}' is not installed; using {} in its place", name, file);
  return file;
}

std::string FindFontFile(std::string_view name) {
  auto& files = Cache().files;
  if (auto it = files.find(name); it != files.end()) return it->second;
  std::string file;
  if (const auto res = Resources::Resolve("Fonts/" + std::string(name)); !res.empty())
    file = res.string();
  else
    file = SystemFontFile(name);
  files.emplace(std::string(name), file);
  return file;
}
}  // namespace

void Fonts::Reset() {
  for (auto& [key, font] : Cache().fonts)
    if (font) TTF_CloseFont(font);
  Cache().fonts.clear();
  Cache().reported.clear();
  Cache().files.clear();
}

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
      Log::Errorf(
          "font '{}' not found: neither Fonts/{}.ttf in the game's data nor any font through "
          "fontconfig (install fonts-dejavu-core); its texts are not drawn",
          name, name);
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

/*
 * Resolves the names used in data to sprites and textures through one process-wide cache. Get
 * splits the name, loads the atlas on first use and asks it for the sprite; GetTexture does the
 * same for whole images. Failures are cached as well as successes, so a missing file is not
 * searched for on every call. Clear empties everything and raises the generation, which tells
 * outside holders of Sprite pointers to look them up again.
 */
#include "engine/render/Sprites.h"

#include <map>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {
struct Cache {
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;  // null = failed to load
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::set<std::string, std::less<>> reported;
  std::uint64_t generation = 0;
};
Cache& TheCache() {
  static Cache c;
  return c;
}

// Remembers the name as well as logging it; Clear forgets the names, so a later failure is logged
// again.
void ReportOnce(std::string_view name, std::string_view what) {
  auto& reported = TheCache().reported;
  if (reported.find(name) != reported.end()) return;
  reported.emplace(name);
  Log::Errorf("sprite '{}' {}; drawn as nothing", name, what);
}
}  // namespace

const Sprite* Sprites::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  const size_t slash = name.find('/');
  // Both parts must be non-empty. Only the first slash splits: "a/b/c" means sprite "b/c" in atlas
  // "a".
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == name.size()) {
    ReportOnce(name, "is not of the form ATLAS/SPRITE");
    return nullptr;
  }
  const std::string_view atlasName = name.substr(0, slash);
  auto& atlases = TheCache().atlases;
  auto it = atlases.find(atlasName);
  // A null result is stored too, so a broken atlas is tried once until Clear.
  if (it == atlases.end()) it = atlases.emplace(std::string(atlasName), SpriteAtlas::Load(atlasName)).first;
  if (!it->second) {
    ReportOnce(name, "has no atlas");
    return nullptr;
  }
  const Sprite* s = it->second->Find(name.substr(slash + 1));
  if (!s) ReportOnce(name, "is not in its atlas");
  return s;
}

std::shared_ptr<Texture> Sprites::GetTexture(std::string_view path) {
  if (path.empty()) return nullptr;
  auto& textures = TheCache().textures;
  auto it = textures.find(path);
  if (it != textures.end()) return it->second;
  std::shared_ptr<Texture> t;
  // The image itself comes first: an atlas's description sits beside its PNG under the same name.
  auto file = Resources::Resolve(std::string(path) + ".png");
  if (file.empty()) file = Resources::Resolve(path);
  if (file.empty()) {
    if (TheCache().reported.emplace(std::string(path)).second)
      Log::Errorf("texture '{}' not found under the asset folders; drawn as nothing", path);
  } else {
    t = Texture::Load(file.string());
  }
  // Stores null as well, whether the file was not found or could not be read.
  textures.emplace(std::string(path), t);
  return t;
}

void Sprites::Clear() {
  auto& c = TheCache();
  c.atlases.clear();
  c.textures.clear();
  c.reported.clear();
  // The count is the one thing not reset; starting it over could make an old cache look current.
  ++c.generation;
}

std::uint64_t Sprites::generation() { return TheCache().generation; }

}  // namespace engine

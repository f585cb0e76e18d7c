/*
 * Turns animation assets into shared, cached objects. Load looks a name up and calls Read on a
 * miss; Read checks the JSON and resolves each frame name to a sprite. The cache owns the
 * animations and callers get plain pointers, valid until the cache is next cleared.
 */
#include "presentation/HXSpriteAnimation.h"

#include <cstdint>
#include <map>
#include <memory>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"

namespace {
// The transparent comparison lets Load search with a string_view without building a string.
std::map<std::string, std::unique_ptr<HXSpriteAnimation>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<HXSpriteAnimation>, std::less<>> cache;
  return cache;
}
// The sprite cache's generation the cached frames were taken from.
std::uint64_t g_spritesGeneration = 0;

// Returns null when the asset is missing, is not an object or has no frames; lesser mistakes are
// reported and loading goes on.
std::unique_ptr<HXSpriteAnimation> Read(std::string_view name) {
  const std::string path = "Animations/" + std::string(name);
  const nlohmann::json* json = engine::Resources::LoadJson(path);
  if (!json) return nullptr;
  const std::string file = engine::Resources::Resolve(path).string();
  if (!json->is_object()) {
    engine::Log::DataError(file, "", "an animation must be a JSON object");
    return nullptr;
  }
  const engine::Fields fields(*json, file);
  auto anim = std::make_unique<HXSpriteAnimation>();
  anim->name = std::string(name);
  std::string written;
  if (fields.Get("name", written) && written != name)
    fields.Error("name", "differs from the asset name '" + std::string(name) + "'; the asset name is used");
  std::vector<std::string> frames;
  fields.Get("sprites", frames);
  if (frames.empty()) {
    fields.Error("sprites", "an animation needs at least one frame; animation not loaded");
    return nullptr;
  }
  anim->sprites.reserve(frames.size());
  for (const std::string& f : frames) anim->sprites.push_back(engine::Sprites::Get(f));
  fields.GetPositive("framesPerSec", anim->framesPerSec, "using 30");
  fields.Get("loop", anim->loop);
  int reset = 0;
  if (fields.Get("loopResetIndex", reset)) {
    // With 6 frames, 0 to 5 are accepted; 6 or -1 is reported and the default 0 stays.
    if (reset >= 0 && reset < static_cast<int>(frames.size()))
      anim->loopResetIndex = reset;
    else
      fields.Error("loopResetIndex", "is not a frame of the animation; using 0");
  }
  fields.ReportUnknownKeys("an animation");
  return anim;
}
}  // namespace

const HXSpriteAnimation* HXSpriteAnimation::Load(std::string_view name) {
  auto& cache = Cache();
  // Frames point into the sprite cache: once it has been cleared they are gone, so read again.
  if (g_spritesGeneration != engine::Sprites::generation()) {
    // This destroys every animation handed out so far, so pointers from earlier calls must not be
    // used after it.
    cache.clear();
    g_spritesGeneration = engine::Sprites::generation();
  }
  auto it = cache.find(name);
  // A failed Read is stored as null too, so a bad asset is read and reported once, not on each
  // request.
  if (it == cache.end()) it = cache.emplace(std::string(name), Read(name)).first;
  return it->second.get();
}

// Pointers returned by Load dangle after this.
void HXSpriteAnimation::ClearCache() { Cache().clear(); }

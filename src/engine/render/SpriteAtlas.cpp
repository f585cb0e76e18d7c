/*
 * Turns an atlas description and its image into sprites that can be looked up by name. Load finds
 * the JSON, then loads the texture, then checks each sprite entry against the texture's size, so
 * the texture has to come before the sprites. A missing description or texture gives no atlas at
 * all, while a bad entry costs only that sprite. Find then serves lookups from the finished map.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view name) {
  const std::string path = "Atlases/" + std::string(name);
  const std::filesystem::path jsonFile = Resources::Resolve(path + ".json");
  if (jsonFile.empty()) {
    Log::Errorf("atlas '{}' not found (no {}.json under the asset folders)", name, path);
    return nullptr;
  }
  const nlohmann::json* json = Resources::LoadJson(path + ".json");
  const std::string file = jsonFile.string();
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::DataError(file, "", "an atlas must be a JSON object");
    return nullptr;
  }
  Fields fields(*json, file);
  // The default image name, in force unless the "texture" field replaces it; it is looked up
  // beside the JSON file.
  std::string textureName = std::string(name) + ".png";
  fields.Get("texture", textureName);
  auto atlas = std::make_unique<SpriteAtlas>();
  atlas->m_name = std::string(name);
  atlas->m_texture = Texture::Load((jsonFile.parent_path() / textureName).string());
  if (!atlas->m_texture) {
    Log::DataError(file, "texture", "the atlas texture '" + textureName + "' cannot be loaded");
    return nullptr;
  }
  float ppu = 100.0f;
  fields.Get("pixelsPerUnit", ppu);
  // Written as a negated test so that NaN is refused too; worldSize() divides by this value.
  if (!(ppu > 0.0f)) {
    fields.Error("pixelsPerUnit", "must be above 0; using 100");
    ppu = 100.0f;
  }
  const auto it = json->find("sprites");
  if (it == json->end() || !it->is_object()) {
    Log::DataError(file, "sprites", "missing or not an object; the atlas has no sprites");
    // Still a usable atlas, only empty: Find gives nullptr for every name.
    return atlas;
  }
  const Fields sprites = fields.Child("sprites");
  for (const auto& [spriteName, entry] : it->items()) {
    if (!entry.is_object()) {
      sprites.Error(spriteName, "expected an object with \"rect\" and \"pivot\"; sprite skipped");
      continue;
    }
    const Fields f = sprites.Child(spriteName);
    std::vector<float> rect;
    if (!f.Get("rect", rect) || rect.size() != 4) {
      f.Error("rect", "needs [x, y, w, h]; sprite skipped");
      continue;
    }
    const Rect r{rect[0], rect[1], rect[2], rect[3]};
    // Touching the edge is allowed: in a texture 256 wide, x = 200 with w = 56 ends at 256 and
    // passes, w = 57 is skipped.
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > static_cast<float>(atlas->m_texture->width()) ||
        r.y + r.h > static_cast<float>(atlas->m_texture->height())) {
      f.Error("rect", "lies outside the texture or is empty; sprite skipped");
      continue;
    }
    Sprite s;
    s.name = atlas->m_name + "/" + spriteName;
    s.texture = atlas->m_texture;
    s.rect = r;
    s.pixelsPerUnit = ppu;
    f.Get("pivot", s.pivot);
    atlas->m_sprites.emplace(spriteName, std::move(s));
  }
  return atlas;
}

// The pointer stays good as long as the atlas lives, since map nodes do not move.
const Sprite* SpriteAtlas::Find(std::string_view sprite) const {
  auto it = m_sprites.find(sprite);
  return it == m_sprites.end() ? nullptr : &it->second;
}

}  // namespace engine

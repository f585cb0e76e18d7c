// A sprite atlas made by the content pipeline: one texture and its named sprites, read from
// "Atlases/NAME" (NAME.json beside NAME.png).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

/// JSON format: {"texture": "NAME.png", "pixelsPerUnit": 100,
///               "sprites": {"SPRITE": {"rect": [x, y, w, h], "pivot": [px, py]}}}
/// with rect in texture pixels from the top-left and pivot as fractions from the bottom-left.
class SpriteAtlas {
 public:
  /// Loads "Atlases/<name>"; nullptr (logged with the file and key) when the description or
  /// its texture is missing or broken. Bad sprite entries are reported and skipped.
  static std::unique_ptr<SpriteAtlas> Load(std::string_view name);

  const std::string& name() const { return m_name; }
  /// nullptr when the atlas has no sprite of that name.
  const Sprite* Find(std::string_view sprite) const;
  size_t size() const { return m_sprites.size(); }

 private:
  std::string m_name;
  std::shared_ptr<Texture> m_texture;
  std::map<std::string, Sprite, std::less<>> m_sprites;
};

}  // namespace engine

// Sprites by the name data uses ("ATLAS/SPRITE"), and plain textures by resource path; atlases
// load on first use and stay cached.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprites {
 public:
  /// The sprite, or nullptr for an empty name. A name that cannot be found (no atlas, no such
  /// sprite, no '/') is logged once and then quietly gives nullptr, which draws as nothing.
  static const Sprite* Get(std::string_view name);
  /// A whole image by resource path ("Textures/clouds"), cached; nullptr (logged once) if missing.
  static std::shared_ptr<Texture> GetTexture(std::string_view path);
  /// Forgets every cached atlas and texture (tests that write assets; after SetRoots). Every
  /// Sprite pointer handed out before is then dangling.
  static void Clear();
  /// Goes up with every Clear: a cache of Sprite pointers outside this one drops them when it
  /// changes.
  static std::uint64_t generation();
};

}  // namespace engine

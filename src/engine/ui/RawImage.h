// A UI picture showing a texture (or a sprite's part of its atlas) through a UV rectangle that
// repeats, so a texture can scroll endlessly.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Template fields (besides Graphic's): "texture" (resource path of an image) or "sprite"
/// ("ATLAS/SPRITE": that part of the atlas acts as the texture), "uvRect" [x, y, w, h] in
/// texture units (0..1 is the whole texture, v up). Outside 0..1 the texture repeats. With no
/// picture set the rectangle is filled with the colour; a picture that failed to load draws
/// nothing.
class RawImage : public Graphic {
 public:
  void Deserialize(const Fields& fields) override;
  void Draw(RenderDevice& device, const UIFrame& frame) override;

  void SetTexture(std::shared_ptr<Texture> texture);
  void SetTexture(std::string_view path);
  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  void SetSprite(const Sprite* sprite);
  const Sprite* sprite() const { return m_sprite; }

  Rect uvRect() const { return m_uvRect; }
  void SetUVRect(Rect r) { m_uvRect = r; }

 private:
  std::shared_ptr<Texture> m_texture;
  const Sprite* m_sprite = nullptr;
  bool m_named = false;  // a picture was asked for by name
  Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine

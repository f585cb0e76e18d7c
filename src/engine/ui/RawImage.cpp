/*
 * Draws a texture, or a sprite's part of an atlas, through a UV rectangle by cutting that
 * rectangle at whole UV numbers and issuing one draw per piece, so each source stays inside the
 * picture and repeats work within an atlas too. The setters keep texture and sprite mutually
 * exclusive, and Draw takes whichever is set. A flag raised after a lookup by name lets Draw tell
 * a picture that failed to load from none requested.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {
// A UV rectangle wider than this many repeats is drawn with only this many.
constexpr int kMaxRepeats = 64;
}  // namespace

void RawImage::Deserialize(const Fields& fields) {
  Graphic::Deserialize(fields);
  std::string name;
  if (fields.Get("texture", name)) SetTexture(name);
  if (fields.Get("sprite", name)) {
    // Read after the texture, so a sprite given as well replaces it. The flag is set last because
    // SetSprite clears it.
    SetSprite(Sprites::Get(name));
    m_named = !name.empty();
  }
  std::vector<float> uv;
  if (fields.Get("uvRect", uv)) {
    if (uv.size() == 4)
      m_uvRect = {uv[0], uv[1], uv[2], uv[3]};
    else
      fields.Error("uvRect", "expected [x, y, w, h]");
  }
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  m_texture = std::move(texture);
  m_sprite = nullptr;
  m_named = false;
}

void RawImage::SetTexture(std::string_view path) {
  SetTexture(Sprites::GetTexture(path));
  m_named = !path.empty();
}

void RawImage::SetSprite(const Sprite* sprite) {
  m_sprite = sprite;
  m_texture = nullptr;
  m_named = false;
}

void RawImage::Draw(RenderDevice& device, const UIFrame& frame) {
  const Color c = drawColor();
  if (c.a <= 0.0f) return;
  Texture* tex = m_sprite ? m_sprite->texture.get() : m_texture.get();
  const Rect dst = frame.rect;
  if (!tex) {
    if (!m_named) device.FillRect(dst, c);
    return;
  }
  const Rect base =
      m_sprite ? m_sprite->rect : Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  const Rect uv = m_uvRect;
  if (uv.w <= 0.0f || uv.h <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
  const float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
  // Floor, not truncation, keeps negative scrolls right: u0 = -0.25 starts in tile -1, at 0.75 of
  // the picture.
  const int i0 = static_cast<int>(std::floor(u0));
  const int j0 = static_cast<int>(std::floor(v0));
  const int i1 = std::min(static_cast<int>(std::ceil(u1)), i0 + kMaxRepeats);
  const int j1 = std::min(static_cast<int>(std::ceil(v1)), j0 + kMaxRepeats);
  for (int j = j0; j < j1; ++j) {
    const float va = std::max(v0, static_cast<float>(j)), vb = std::min(v1, static_cast<float>(j + 1));
    if (vb <= va) continue;
    for (int i = i0; i < i1; ++i) {
      const float ua = std::max(u0, static_cast<float>(i)), ub = std::min(u1, static_cast<float>(i + 1));
      if (ub <= ua) continue;
      // Source: that part of one repeat (texture rows run top-down, v runs up).
      const Rect src{base.x + (ua - static_cast<float>(i)) * base.w,
                     base.y + (1.0f - (vb - static_cast<float>(j))) * base.h, (ub - ua) * base.w, (vb - va) * base.h};
      // With uvRect [0.5, 0, 1, 1] and a target 200 wide, tile 0 fills the left 100 with the
      // picture's right half and tile 1 the right 100 with its left half.
      const Rect d{dst.x + (ua - u0) / uv.w * dst.w, dst.y + (va - v0) / uv.h * dst.h, (ub - ua) / uv.w * dst.w,
                   (vb - va) / uv.h * dst.h};
      device.Draw(*tex, src, d, c);
    }
  }
}

}  // namespace engine

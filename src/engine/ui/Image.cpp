/*
 * Draws a sprite, or a plain colour without one, whole or cut down to the fill amount. Draw fits
 * the rectangle first, then trims the target and the texture area together for straight fills, or
 * hands over to DrawRadial, which builds a triangle fan. Screen rectangles have y pointing up
 * while texture rows run down, hence the flips between the two.
 */
#include "engine/ui/Image.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprites.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Stands in for the sprite's texture in a radial fill, since DrawTriangles needs one; white leaves
// the vertex colour as it is. Made on first use and kept until the process ends.
Texture& WhiteTexture() {
  static Texture* white = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    return new Texture(s, "white");
  }();
  return *white;
}

float Wrap360(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
  float d = std::fmod(deg, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

void Image::Deserialize(const Fields& fields) {
  Graphic::Deserialize(fields);
  std::string name;
  if (fields.Get("sprite", name)) SetSprite(name);
  fields.GetEnum("imageType", m_type, {{"Simple", Type::Simple}, {"Filled", Type::Filled}});
  fields.GetEnum("fillMethod", m_fillMethod,
                 {{"Horizontal", FillMethod::Horizontal},
                  {"Vertical", FillMethod::Vertical},
                  {"Radial360", FillMethod::Radial360}});
  fields.Get("fillOrigin", m_fillOrigin);
  fields.Get("fillClockwise", m_fillClockwise);
  float amount = m_fillAmount;
  if (fields.Get("fillAmount", amount)) SetFillAmount(amount);
  fields.Get("preserveAspect", m_preserveAspect);
}

void Image::SetSprite(std::string_view name) { m_sprite = Sprites::Get(name); }

// NaN is caught first because clamp would let it through.
void Image::SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  auto* rt = GetComponent<RectTransform>();
  if (!s || !rt) return;
  // Canvas units per sprite pixel, at 100 canvas units to one world unit: a 64-pixel sprite with
  // 50 pixels per unit becomes 128 wide.
  const float k = 100.0f / s->pixelsPerUnit;
  // Joins the anchors so that the size delta below is the full size rather than an addition to a
  // stretched one.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({s->rect.w * k, s->rect.h * k});
}

Rect Image::DrawRect(const UIFrame& frame) const {
  Rect r = frame.rect;
  const Sprite* s = activeSprite();
  if (!m_preserveAspect || !s || r.w <= 0 || r.h <= 0) return r;
  const float spriteAspect = s->rect.w / s->rect.h;
  // The frame is wider than the sprite: a square sprite in a 200 x 100 frame is drawn 100 wide,
  // moved in by 50. The other branch does the same for the height.
  if (r.w / r.h > spriteAspect) {
    const float w = r.h * spriteAspect;
    r.x += (r.w - w) * 0.5f;
    r.w = w;
  } else {
    const float h = r.w / spriteAspect;
    r.y += (r.h - h) * 0.5f;
    r.h = h;
  }
  return r;
}

void Image::Draw(RenderDevice& device, const UIFrame& frame) {
  const Color c = drawColor();
  if (c.a <= 0.0f) return;
  const Sprite* s = activeSprite();
  Rect dst = DrawRect(frame);
  Rect src = s ? s->rect : Rect{0, 0, 1, 1};
  // A full image of any fill method takes the plain path below, so DrawRadial only gets amounts
  // strictly between 0 and 1.
  if (m_type == Type::Filled && m_fillAmount < 1.0f) {
    const float f = m_fillAmount;
    if (f <= 0.0f) return;
    switch (m_fillMethod) {
      case FillMethod::Horizontal:
        // Target and source lose the same fraction, so the sprite is uncovered, not squeezed. At
        // 0.25 of a 200-wide target, origin 1 moves the left edge by 150 and leaves the right 50.
        if (m_fillOrigin == 1) {
          dst.x += dst.w * (1.0f - f);
          if (s) src.x += src.w * (1.0f - f);
        }
        dst.w *= f;
        if (s) src.w *= f;
        break;
      case FillMethod::Vertical:
        // Origin 1 keeps the top part, whose texture rows come first; any other origin keeps the
        // bottom part, so there the source has to move instead.
        if (m_fillOrigin == 1)
          dst.y += dst.h * (1.0f - f);
        else if (s)
          src.y += src.h * (1.0f - f);  // texture rows run top-down
        dst.h *= f;
        if (s) src.h *= f;
        break;
      case FillMethod::Radial360:
        DrawRadial(device, dst, s);
        return;
    }
  }
  if (s)
    device.Draw(*s->texture, src, dst, c);
  else
    device.FillRect(dst, c);
}

void Image::DrawRadial(RenderDevice& device, const Rect& dst, const Sprite* s) {
  // An exact fan: from the centre to the boundary points at the start angle, every corner
  // passed, and the end angle; each pair lies on one edge, so each triangle is exact.
  const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // Origins 0 to 3 start at the bottom, right, top and left; angles run counter-clockwise from the
  // right.
  const float start = startAngles[std::clamp(m_fillOrigin, 0, 3)];
  const float sweep = m_fillAmount * 360.0f;
  const float dir = m_fillClockwise ? -1.0f : 1.0f;
  const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
  const Vec2 centre{dst.x + hw, dst.y + hh};
  const float cornerAngle = std::atan2(hh, hw) * mathf::kRad2Deg;
  // Top right, top left, bottom left, bottom right; 45, 135, 225 and 315 for a square.
  const float corners[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};

  std::array<float, 6> deltas{};  // sweep offsets of the fan's boundary points
  int n = 0;
  deltas[static_cast<size_t>(n++)] = 0.0f;
  for (float corner : corners) {
    // How far the sweep travels before it meets this corner. In a square, from the top (90)
    // clockwise with amount 0.25, the corner at 45 gives 45 and is kept, while 135 gives 315,
    // beyond the sweep of 90.
    const float d = Wrap360((corner - start) * dir);
    if (d > 0.0f && d < sweep) deltas[static_cast<size_t>(n++)] = d;
  }
  for (int i = 2; i < n; ++i)  // at most four corners: insertion sort
    for (int j = i; j > 1 && deltas[static_cast<size_t>(j)] < deltas[static_cast<size_t>(j - 1)]; --j)
      std::swap(deltas[static_cast<size_t>(j)], deltas[static_cast<size_t>(j - 1)]);
  // Needs no sorting, as every corner kept is smaller than the sweep.
  deltas[static_cast<size_t>(n++)] = sweep;

  const Color c = drawColor();
  const SDL_Color col{c.R8(), c.G8(), c.B8(), c.A8()};
  Texture& tex = s ? *s->texture : WhiteTexture();
  const Rect src = s ? s->rect : Rect{0, 0, 1, 1};
  const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  auto vertex = [&](Vec2 p) {
    const float u = dst.w > 0 ? (p.x - dst.x) / dst.w : 0.0f;
    const float v = dst.h > 0 ? (p.y - dst.y) / dst.h : 0.0f;
    return SDL_Vertex{{p.x, p.y}, col, {(src.x + u * src.w) / tw, (src.y + (1.0f - v) * src.h) / th}};
  };
  // Follows the angle from the centre to whichever edge comes first; the huge value rules out
  // edges the direction runs almost parallel to.
  auto boundary = [&](float delta) {
    const float a = (start + dir * delta) * mathf::kDeg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return Vec2{centre.x + dx * t, centre.y + dy * t};
  };
  // Start, four corners and end make at most five triangles, so 15 vertices.
  std::array<SDL_Vertex, 15> verts{};
  int count = 0;
  for (int i = 0; i + 1 < n; ++i) {
    verts[static_cast<size_t>(count++)] = vertex(centre);
    verts[static_cast<size_t>(count++)] = vertex(boundary(deltas[static_cast<size_t>(i)]));
    verts[static_cast<size_t>(count++)] = vertex(boundary(deltas[static_cast<size_t>(i + 1)]));
  }
  device.DrawTriangles(tex, verts.data(), count);
}

}  // namespace engine

/*
 * Keeps what one object draws (sprite, tint, material, flips) and a shared list of the renderers
 * now enabled. OnEnable adds a renderer to the list; OnDisable, OnDestroy and the destructor all
 * take it off through Unlist, with m_listed making repeats harmless. Drawing code reads the list,
 * then asks each renderer for its bounds and tint.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {
std::vector<SpriteRenderer*>& Enabled() {
  static std::vector<SpriteRenderer*> list;
  return list;
}
// Raised before use, so the first renderer gets 1; numbers are not given back when a renderer
// dies.
std::uint64_t g_sequence = 0;
std::size_t g_made = 0;  // renderers alive now
}  // namespace

// The list has room for every renderer there is, so enabling one in play (a pooled object
// spawned) never grows it.
SpriteRenderer::SpriteRenderer() : m_sequence(++g_sequence) {
  // Doubling keeps this rare: the first renderer reserves 2, the third finds 2 < 3 and reserves 6,
  // the seventh reserves 14.
  if (Enabled().capacity() < ++g_made) Enabled().reserve(2 * g_made);
}
SpriteRenderer::~SpriteRenderer() {
  Unlist();
  --g_made;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledRenderers() { return Enabled(); }

void SpriteRenderer::Deserialize(const Fields& fields) {
  std::string name;
  if (fields.Get("sprite", name)) SetSprite(name);
  fields.Get("sortingOrder", m_sortingOrder);
  fields.Get("color", m_color);
  if (fields.Has("material")) {
    m_material = std::make_shared<Material>();
    m_material->Deserialize(fields.Child("material"));
  }
  fields.Get("flipX", m_flipX);
  fields.Get("flipY", m_flipY);
}

void SpriteRenderer::SetSprite(std::string_view name) { m_sprite = Sprites::Get(name); }

void SpriteRenderer::OnEnable() {
  if (m_listed) return;
  Enabled().push_back(this);
  m_listed = true;
}

void SpriteRenderer::Unlist() {
  if (!m_listed) return;
  auto& list = Enabled();
  auto it = std::find(list.begin(), list.end(), this);
  // The last entry fills the gap, so nothing is shifted, but the list's order changes.
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
  m_listed = false;
}

void SpriteRenderer::OnDisable() { Unlist(); }
void SpriteRenderer::OnDestroy() { Unlist(); }

Rect SpriteRenderer::bounds() const {
  const Vec2 p = transform().position();
  if (!m_sprite) return {p.x, p.y, 0, 0};
  const Vec2 scale = transform().lossyScale();
  const Vec2 size = m_sprite->worldSize();
  const float w = std::fabs(size.x * scale.x);
  const float h = std::fabs(size.y * scale.y);
  // Each != toggles the result, so two mirrorings cancel and an odd number of them mirrors.
  const bool mirrorX = (transform().mirrored() != m_flipX) != (scale.x < 0);
  const bool mirrorY = m_flipY != (scale.y < 0);
  // Mirroring moves the pivot to the other side: with pivot.x 0.25 and w 2, the left edge goes
  // from p.x - 0.5 to p.x - 1.5.
  const float px = mirrorX ? 1.0f - m_sprite->pivot.x : m_sprite->pivot.x;
  const float py = mirrorY ? 1.0f - m_sprite->pivot.y : m_sprite->pivot.y;
  return {p.x - px * w, p.y - py * h, w, h};
}

// Channels multiply, alpha included: a tint alpha of 0.5 with a material alpha of 0.5 draws at
// 0.25.
Color SpriteRenderer::drawColor() const {
  if (!m_material || !m_material->HasColor(Material::kColor)) return m_color;
  const Color m = m_material->GetColor(Material::kColor);
  return {m_color.r * m.r, m_color.g * m.g, m_color.b * m.b, m_color.a * m.a};
}

}  // namespace engine

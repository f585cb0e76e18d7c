/*
 * Draws filled boxes, outlines, text and fitted sprites on the render device, turning each
 * rectangle over just before it is drawn. Text goes through one cache of white textures keyed by
 * size and string; measuring and drawing share it, so a string measured first need not be rendered
 * again to be drawn.
 */
#include "editor/EditorCanvas.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Fonts.h"

namespace {
// Texts change with every edit (positions, values); a bounded cache keeps memory flat.
constexpr size_t kMaxCachedTexts = 600;
}  // namespace

EditorCanvas::EditorCanvas(engine::RenderDevice& device) : m_device(&device) {}

EditorCanvas::~EditorCanvas() = default;

float EditorCanvas::height() const { return static_cast<float>(m_device->height()); }

// The box's own height is subtracted too, because the origin moves from its top edge to its bottom
// one: in a window 600 high, y 30 with height 20 becomes y 550.
engine::Rect EditorCanvas::Flip(const engine::Rect& r) const { return {r.x, height() - r.y - r.h, r.w, r.h}; }

void EditorCanvas::Fill(const engine::Rect& r, engine::Color c) { m_device->FillRect(Flip(r), c); }

void EditorCanvas::Outline(const engine::Rect& r, engine::Color c, float t) {
  Fill({r.x, r.y, r.w, t}, c);
  Fill({r.x, r.y + r.h - t, r.w, t}, c);
  Fill({r.x, r.y, t, r.h}, c);
  Fill({r.x + r.w - t, r.y, t, r.h}, c);
}

engine::Texture* EditorCanvas::TextTexture(const std::string& text, int size) {
  if (text.empty()) return nullptr;
  auto key = std::make_pair(size, text);
  if (auto it = m_texts.find(key); it != m_texts.end()) return it->second.get();
  TTF_Font* font = engine::Fonts::Get(engine::Fonts::kDefault, size);
  if (!font) return nullptr;
  // Rendered in white and tinted at the draw, so one texture serves a string in different colours.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  // Clearing frees the cached textures, so a pointer from an earlier call must not be kept across
  // another one.
  if (m_texts.size() >= kMaxCachedTexts) m_texts.clear();
  auto tex = std::make_unique<engine::Texture>(s, "editor text");
  engine::Texture* raw = tex.get();
  m_texts.emplace(std::move(key), std::move(tex));
  return raw;
}

float EditorCanvas::TextWidth(const std::string& text, int size) {
  engine::Texture* t = TextTexture(text, size);
  return t ? static_cast<float>(t->width()) : 0.0f;
}

float EditorCanvas::Text(float x, float y, const std::string& text, int size, engine::Color c) {
  engine::Texture* t = TextTexture(text, size);
  if (!t) return 0.0f;
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  m_device->Draw(*t, {0, 0, w, h}, Flip({x, y, w, h}), c);
  return w;
}

void EditorCanvas::SpriteIn(const engine::Sprite& s, const engine::Rect& r, engine::Color tint) {
  if (!s.texture || s.rect.w <= 0 || s.rect.h <= 0) return;
  // The smaller ratio wins: a 2 by 1 sprite in a 40 by 40 box is drawn 40 by 20, with 10 left
  // above and below.
  const float k = std::min(r.w / s.rect.w, r.h / s.rect.h);
  const float w = s.rect.w * k, h = s.rect.h * k;
  m_device->Draw(*s.texture, s.rect, Flip({r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h}), tint);
}

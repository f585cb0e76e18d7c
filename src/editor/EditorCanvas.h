// Drawing for the section editor's panels and handles over the game's picture: rectangles,
// outlines, text and sprites, in window pixels from the top-left (as the mouse and the layout
// think), turned into the device's bottom-left pixels here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {
class RenderDevice;
class Texture;
struct Sprite;
}  // namespace engine

class EditorCanvas {
 public:
  explicit EditorCanvas(engine::RenderDevice& device);
  ~EditorCanvas();
  void SetDevice(engine::RenderDevice& device) { m_device = &device; }

  float height() const;
  void Fill(const engine::Rect& r, engine::Color c);
  void Outline(const engine::Rect& r, engine::Color c, float thickness = 1.0f);
  /// Draws text with its top-left at (x, y); returns its width in pixels (0 when no font).
  float Text(float x, float y, const std::string& text, int size, engine::Color c);
  float TextWidth(const std::string& text, int size);
  /// A sprite fitted into r, keeping its proportions.
  void SpriteIn(const engine::Sprite& s, const engine::Rect& r, engine::Color tint = engine::Color::White());

 private:
  engine::Texture* TextTexture(const std::string& text, int size);
  engine::Rect Flip(const engine::Rect& r) const;
  engine::RenderDevice* m_device;
  std::map<std::pair<int, std::string>, std::unique_ptr<engine::Texture>> m_texts;
};

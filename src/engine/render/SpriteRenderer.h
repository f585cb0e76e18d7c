// Draws one sprite at its object's place in the world, tinted and optionally mirrored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material;

/// Template fields: "sprite" ("ATLAS/SPRITE"), "sortingOrder" (int, higher is drawn later, on
/// top), "color" (tint, alpha included), "flipX", "flipY", "material" (a Material in its
/// template form; none by default). Renderers with equal sorting order
/// draw in the order they were created.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  void Deserialize(const Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// nullptr draws nothing.
  const Sprite* sprite() const { return m_sprite; }
  void SetSprite(const Sprite* sprite) { m_sprite = sprite; }
  /// By data name; an unknown name is logged once and draws nothing.
  void SetSprite(std::string_view name);

  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  Color color() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  /// The material drawn with, or nullptr; its "_Color" is multiplied into the tint.
  Material* material() const { return m_material.get(); }
  const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
  void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
  /// The tint the sprite is drawn with: color() times the material's "_Color".
  Color drawColor() const;
  bool flipX() const { return m_flipX; }
  void SetFlipX(bool f) { m_flipX = f; }
  bool flipY() const { return m_flipY; }
  void SetFlipY(bool f) { m_flipY = f; }

  /// World-space box of the sprite at the transform (scale and mirroring applied, rotation not);
  /// empty at the object's position when there is no sprite.
  Rect bounds() const;

  /// Creation order, the tie-break of equal sorting orders.
  std::uint64_t sequence() const { return m_sequence; }

  /// Every renderer that is enabled on an active object, in no particular order (the renderer
  /// sorts its own copy).
  static const std::vector<SpriteRenderer*>& enabledRenderers();

 private:
  void Unlist();
  const Sprite* m_sprite = nullptr;
  int m_sortingOrder = 0;
  Color m_color = Color::White();
  std::shared_ptr<Material> m_material;
  bool m_flipX = false;
  bool m_flipY = false;
  bool m_listed = false;
  std::uint64_t m_sequence;
};

}  // namespace engine

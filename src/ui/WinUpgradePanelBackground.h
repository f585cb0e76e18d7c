// The stormy backdrop drawn in the world instead of on the canvas: the same flashes on a sprite
// renderer.
#pragma once

#include "ui/UpgradePanelBackground.h"

namespace engine {
class SpriteRenderer;
}

/// Template fields as UpgradePanelBackground's, but "image" names the object of the
/// SpriteRenderer (this object's when empty).
class WinUpgradePanelBackground : public UpgradePanelBackground {
 public:
  engine::SpriteRenderer* spriteRenderer = nullptr;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  void ShowTexture(const engine::Sprite* sprite) override;
  void FindTarget() override;

 private:
  std::string m_rendererPath;
};

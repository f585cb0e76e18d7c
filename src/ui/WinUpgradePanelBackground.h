// The stormy backdrop drawn in the world instead of on the canvas: the same flashes on a sprite
// renderer.
#pragma once

#include "engine/core/SceneRef.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/UpgradePanelBackground.h"

/// Template fields as UpgradePanelBackground's, but "image" names the object of the
/// SpriteRenderer (this object's when empty).
class WinUpgradePanelBackground : public UpgradePanelBackground {
 public:
  WinUpgradePanelBackground() : UpgradePanelBackground(engine::RefNeed::Optional) {}

  engine::SceneRef<engine::SpriteRenderer> spriteRenderer{this, "image"};

 protected:
  void ShowTexture(const engine::Sprite* sprite) override;
};

/*
 * Hands the backdrop's current sprite to a renderer in the world, and does nothing when either one
 * is missing.
 */
#include "ui/WinUpgradePanelBackground.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void WinUpgradePanelBackground::ShowTexture(const engine::Sprite* sprite) {
  if (spriteRenderer && sprite) spriteRenderer->SetSprite(sprite);
}

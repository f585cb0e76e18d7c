#include "ui/WinUpgradePanelBackground.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void WinUpgradePanelBackground::Deserialize(const engine::Fields& fields) {
  UpgradePanelBackground::Deserialize(fields);
  fields.Get("image", m_rendererPath);
}

void WinUpgradePanelBackground::FindTarget() {
  if (spriteRenderer) return;
  if (m_rendererPath.empty())
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
  else if (engine::Transform* t = transform().Find(m_rendererPath))
    spriteRenderer = t->gameObject().GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer)
    engine::Log::Errorf("{}: WinUpgradePanelBackground finds no sprite renderer '{}'; nothing is shown",
                        gameObject().name(), m_rendererPath);
}

void WinUpgradePanelBackground::ShowTexture(const engine::Sprite* sprite) {
  if (spriteRenderer && sprite) spriteRenderer->SetSprite(sprite);
}

#include "objects/Spike.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ObjectLookup.h"

void Spike::Deserialize(const engine::Fields& fields) {
  fields.Get("sprites", sprites);
  fields.Get("spriteRenderer", m_rendererPath);
}

void Spike::Awake() { spriteRenderer = ObjectLookup::Find<engine::SpriteRenderer>(*this, m_rendererPath); }

void Spike::Start() {
  if (!spriteRenderer || sprites.empty()) return;
  spriteRenderer->SetSprite(sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))]);
}

/*
 * Gives a spike one random sprite from its template's list.
 */
#include "objects/Spike.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

void Spike::Deserialize(const engine::Fields& fields) { fields.Get("sprites", sprites); }

void Spike::Start() {
  // An empty list offers no index to pick, so the renderer keeps its sprite.
  if (!spriteRenderer || sprites.empty()) return;
  spriteRenderer->SetSprite(sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))]);
}

/*
 * Remembers the sprite's colour at creation and puts a reused puff back to it, with its age at
 * zero and a new drift direction.
 */
#include "presentation/SmokeParticle.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

void SmokeParticle::Deserialize(const engine::Fields& fields) { fields.Get("moveSpeed", moveSpeed); }

void SmokeParticle::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // Taken once, because the manager overwrites the renderer's colour while the puff fades.
  if (spriteRenderer) startColor = spriteRenderer->color();
}

void SmokeParticle::ResetParticle() {
  if (spriteRenderer) spriteRenderer->SetColor(startColor);
  targetColor = {startColor.r, startColor.g, startColor.b, 0.0f};
  t = 0.0f;
  // The two parts are drawn separately and not normalised, so the drift speed varies from 0 to
  // about 1.41 times moveSpeed.
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float y = engine::Random::Range(-1.0f, 1.0f);
  randomDirection = {x, y};
}

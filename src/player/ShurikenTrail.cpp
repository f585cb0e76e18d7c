/*
 * Shrinks and fades a sprite from one timer, scaleTime, that runs from 0 to 1. StartTrail rewinds
 * the timer and sets the flag that lets Update work. When the timer fills, Update clears the flag
 * and despawns the object, so a reused instance stays idle until StartTrail is called again.
 */
#include "player/ShurikenTrail.h"

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ObjectLookup.h"

void ShurikenTrail::Deserialize(const engine::Fields& fields) { fields.Get("scaleSpeed", scaleSpeed); }

void ShurikenTrail::Awake() {
  m_thisTransform = &transform();
  m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void ShurikenTrail::StartTrail(std::string_view sprite) {
  if (m_spriteRenderer) {
    m_spriteRenderer->SetSprite(sprite);
    m_spriteRenderer->SetColor(engine::Color::White());
  }
  m_thisTransform->SetLocalScale({1.0f, 1.0f});
  scaleTime = 0.0f;
  animate = true;
}

void ShurikenTrail::Update() {
  if (!animate) return;
  const float s = 1.0f - scaleTime;
  m_thisTransform->SetLocalScale({s, s});
  if (m_spriteRenderer)
    m_spriteRenderer->SetColor(engine::Color::Lerp(engine::Color::White(), transparentColor, scaleTime));
  // At the default speed a 0.02 s frame adds 0.1.
  scaleTime += engine::Time::deltaTime * scaleSpeed;
  if (scaleTime >= 1.0f) {
    animate = false;
    scaleTime = 1.0f;
    ObjectLookup::Despawn(gameObject());
  }
}

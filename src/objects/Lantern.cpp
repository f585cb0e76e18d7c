/*
 * Plays the lantern's looks and sound setup at start, and lets a collider on the shuriken layer
 * break it through the base class's PlayBreakEffect.
 */
#include "objects/Lantern.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void Lantern::Deserialize(const engine::Fields& fields) {
  BreakableObject::Deserialize(fields);
  fields.Get("animName", animName);
}

void Lantern::Start() {
  breakSound = SoundEffects::soundList.stoneLanternBreak;
  if (m_animator) m_animator->PlayAnim(animName, false);
}

void Lantern::OnTriggerEnter2D(engine::Collider2D& other) {
  // With canBreakWithProjectile off, the shuriken is not told of a hit either.
  if (!canBreakWithProjectile || other.gameObject().layer() != PhysicsLayer::Shuriken) return;
  other.gameObject().SendMessage("HitObject");
  PlayBreakEffect();
}

/*
 * Flies a star level until a wall layer or its age ends the flight. Fire arms it, and both endings
 * go through Despawn, which disarms it so that one flight ends once.
 */
#include "player/PlainShuriken.h"

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "presentation/HXSpriteAnimator.h"

void PlainShuriken::Deserialize(const engine::Fields& fields) {
  fields.Get("speed", speed);
  fields.Get("lifetime", lifetime);
  fields.GetLayerMask("m_WallCollision", m_WallCollision);
  fields.Get("anim", anim);
}

void PlainShuriken::Fire(bool /*heatSeeking*/) {
  weaponActive = true;
  // A reused star still holds the age of its last flight and would otherwise expire at its first
  // physics step.
  m_age = 0.0f;
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({speed, 0.0f});
  }
  if (auto* animator = GetComponent<HXSpriteAnimator>(); animator && !anim.empty()) animator->PlayAnim(anim);
}

void PlainShuriken::FixedUpdate() {
  if (!weaponActive) return;
  m_age += engine::Time::deltaTime;
  // With the default values, 6 units per second for 1.5 seconds gives a flight of about 9 units.
  if (m_age >= lifetime) Despawn();
}

void PlainShuriken::OnTriggerEnter2D(engine::Collider2D& other) {
  if (weaponActive && engine::LayerMask::Contains(m_WallCollision, other.gameObject().layer())) Despawn();
}

void PlainShuriken::Despawn() {
  weaponActive = false;
  // Without a pool the object is only switched off, not destroyed.
  if (engine::ObjectPool* pool = engine::ObjectPool::instance())
    pool->Despawn(&gameObject());
  else
    gameObject().SetActive(false);
}

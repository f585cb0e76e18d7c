/*
 * Flies the ball on a velocity set once at launch and ends it at the first contact that counts,
 * through Explode. Awake has to find the rigid body before FireCannonBall is called, or the ball
 * gets no velocity.
 */
#include "objects/CannonBall.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/PhysicsLayers.h"
#include "player/Ninja.h"
#include "player/NinjaLookup.h"
#include "presentation/BlueExplosionEffect.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void CannonBall::Deserialize(const engine::Fields& fields) {
  fields.Get("breakEffect", breakEffect);
  fields.GetLayerMask("explosionLayer", explosionLayer);
  fields.Get("moveSpeed", moveSpeed);
}

void CannonBall::Awake() { m_rigidbody = GetComponent<engine::Rigidbody2D>(); }

void CannonBall::Start() {
  if (m_animator) m_animator->PlayAnim("cannon_ball", false);
}

void CannonBall::FireCannonBall(bool vert) {
  // The sign of moveSpeed gives the direction: -0.25 becomes (-0.25, 0), to the left, or (0,
  // -0.25), downwards.
  vectorSpeed = vert ? engine::Vec2{0.0f, moveSpeed} : engine::Vec2{moveSpeed, 0.0f};
  transform().SetLocalRotation(vert ? 90.0f : 0.0f);
  if (m_rigidbody) m_rigidbody->SetVelocity(vectorSpeed);
}

void CannonBall::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.layer() == PhysicsLayer::NinjaDamage) {
    if (Ninja* ninja = NinjaLookup::DamageBoxNinja(go)) {
      ninja->Damage(false);
      Explode();
    }
    // Returning here keeps the damage layer out of the mask test, so a collider on it without a
    // ninja does not set the ball off.
    return;
  }
  if (engine::LayerMask::Contains(explosionLayer, go.layer())) Explode();
}

void CannonBall::PlayBreakEffect(std::string_view effectPrefab) {
  if (engine::GameObject* fx = ObjectLookup::Spawn(effectPrefab, transform().position()))
    if (auto* blue = fx->GetComponent<BlueExplosionEffect>()) blue->PlayEffect();
}

void CannonBall::Explode() {
  PlayBreakEffect(breakEffect);
  LevelItem::Despawn(this);
}

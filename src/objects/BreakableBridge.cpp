#include "objects/BreakableBridge.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "player/Ninja.h"
#include "player/NinjaLookup.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void BreakableBridge::Awake() {
  bridgePieces.clear();
  bridgePiecesStartPos.clear();
  for (engine::Rigidbody2D* rb : m_bridgePieceRefs)
    if (rb) {
      bridgePieces.push_back(rb);
      bridgePiecesStartPos.push_back(rb->transform().localPosition());
    }
}

void BreakableBridge::OnSpawn(std::span<LevelItem* const> items) {
  LevelItem::OnSpawn(items);
  for (size_t i = 0; i < bridgePieces.size(); ++i) {
    engine::Rigidbody2D* rb = bridgePieces[i];
    rb->SetKinematic(true);
    // A plank that fell keeps its speed and spin as a kinematic body: still it, and straighten it.
    rb->SetVelocity({0.0f, 0.0f});
    rb->SetAngularVelocity(0.0f);
    rb->transform().SetLocalPosition(bridgePiecesStartPos[i]);
    rb->transform().SetLocalRotation(0.0f);
  }
  if (boxCollider) boxCollider->SetEnabled(true);
}

bool BreakableBridge::broken() const { return boxCollider && !boxCollider->enabled(); }

void BreakableBridge::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != PhysicsLayer::NinjaBody) return;
  Ninja* ninja = NinjaLookup::BodyNinja(*collision.gameObject);
  // Several colliders of the ninja may begin touching in one step: the bridge breaks once. A
  // dive whose landing the ninja saw a step early still breaks the bridge it lands on.
  if (ninja && (ninja->IsDiveAttack() || ninja->DiveAttackLandedThisStep()) && !broken()) BreakBridge();
}

void BreakableBridge::BreakBridge() {
  SoundEffects::PlayBridgebreak();
  RunState::SetCrushedBridges(RunState::CrushedBridges() + 1);
  if (boxCollider) boxCollider->SetEnabled(false);
  for (engine::Rigidbody2D* rb : bridgePieces) {
    rb->SetKinematic(false);
    const float r = engine::Random::Range(-1.0f, 1.0f);
    const float u = engine::Random::Range(80.0f, 140.0f);
    rb->AddForce({r * 20.0f, u});
  }
}

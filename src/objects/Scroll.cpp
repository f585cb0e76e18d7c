#include "objects/Scroll.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "presentation/AnimatedParticle.h"
#include "presentation/ObjectLookup.h"
#include "services/SoundEffects.h"

void Scroll::Deserialize(const engine::Fields& fields) { fields.Get("animatedParticle", animatedParticle); }

void Scroll::OnEnable() { m_collected = false; }

void Scroll::OnTriggerEnter2D(engine::Collider2D& other) {
  // The scroll stays in the level for five frames after it was taken; it counts only once.
  if (m_collected || other.gameObject().layer() != PhysicsLayer::NinjaDamage) return;
  m_collected = true;
  SoundEffects::PlaySoundFX(SoundEffects::soundList.scrollCollect);
  RunState::SetScrolls(RunState::Scrolls() + 1);
  StartRoutine(PickUp());
}

engine::Routine Scroll::PickUp() {
  for (int i = 0; i < kSparkles; ++i) {
    // A point of the unit disc, uniform by area.
    engine::Vec2 d;
    do {
      d = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    } while (d.x * d.x + d.y * d.y > 1.0f);
    if (engine::GameObject* fx = ObjectLookup::Spawn(animatedParticle, transform().position() + d * 0.1f))
      if (auto* p = fx->GetComponent<AnimatedParticle>()) p->PlayEffect();
    co_await engine::NextFrame{};
  }
  LevelItem::Despawn(this);
}

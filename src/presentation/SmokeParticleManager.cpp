#include "presentation/SmokeParticleManager.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ObjectLookup.h"
#include "presentation/SmokeParticle.h"

void SmokeParticleManager::Deserialize(const engine::Fields& fields) { fields.Get("particles", particles); }

void SmokeParticleManager::PlaySmoke(int count) {
  if (particles.empty()) return;
  for (int i = 0; i < count; ++i) {
    const std::string& name =
        particles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(particles.size())))];
    engine::GameObject* go = ObjectLookup::Spawn(name, transform().position());
    if (!go) continue;
    auto* p = go->GetComponent<SmokeParticle>();
    if (!p) continue;
    p->ResetParticle();
    go->transform().SetPosition(transform().position());
    smoke.push_back({go->id(), go->spawnCount()});
  }
}

SmokeParticle* SmokeParticleManager::Resolve(const Live& live) const {
  engine::GameObject* go = world().Get(live.id);
  if (!go || !go->activeInHierarchy() || go->spawnCount() != live.spawn) return nullptr;
  return go->GetComponent<SmokeParticle>();
}

void SmokeParticleManager::Update() {
  const float dt = engine::Time::deltaTime;
  if (!(dt > 0.0f)) return;
  for (size_t i = smoke.size(); i-- > 0;) {
    SmokeParticle* p = Resolve(smoke[i]);
    if (!p) {
      smoke.erase(smoke.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    engine::Transform& t = p->transform();
    t.SetPosition(t.position() + p->randomDirection * (p->moveSpeed * dt));
    t.SetLocalRotation(t.localRotation() + kTurnSpeed * dt);
    if (p->t < SmokeParticle::smokeActiveTime) p->t += dt / SmokeParticle::animateTime;
    if (p->t > SmokeParticle::fadeDelayTime && p->spriteRenderer) {
      const float k = std::clamp(p->t - SmokeParticle::fadeDelayTime, 0.0f, 1.0f);
      p->spriteRenderer->SetColor(engine::Color::Lerp(p->spriteRenderer->color(), p->targetColor, k));
    }
    if (p->t >= SmokeParticle::smokeActiveTime) {
      smoke.erase(smoke.begin() + static_cast<std::ptrdiff_t>(i));
      ObjectLookup::Despawn(p->gameObject());
    }
  }
}

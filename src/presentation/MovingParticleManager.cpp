#include "presentation/MovingParticleManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "presentation/MovingAnimatedParticle.h"
#include "presentation/ObjectLookup.h"

void MovingParticleManager::Deserialize(const engine::Fields& fields) {
  fields.Get("particles", particles);
  // Room for more than the particles' pool bins hold (DiveParticle starts at 40), so emitting
  // in play never grows the list.
  particleList.reserve(kListRoom);
}

void MovingParticleManager::PlayEffect(int count) {
  if (particles.empty()) return;
  for (int i = 0; i < count; ++i) {
    const std::string& name =
        particles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(particles.size())))];
    engine::GameObject* go = ObjectLookup::Spawn(name, transform().position());
    if (!go) continue;
    auto* p = go->GetComponent<MovingAnimatedParticle>();
    if (!p) continue;
    p->ResetParticle();
    go->transform().SetPosition(transform().position());
    particleList.push_back({go->id(), go->spawnCount()});
  }
}

MovingAnimatedParticle* MovingParticleManager::Resolve(const Live& live) const {
  engine::GameObject* go = world().Get(live.id);
  // A collector or the run's clean-up may have taken it back (and the pool handed it out again).
  if (!go || !go->activeInHierarchy() || go->spawnCount() != live.spawn) return nullptr;
  return go->GetComponent<MovingAnimatedParticle>();
}

void MovingParticleManager::Update() {
  const float dt = engine::Time::deltaTime;
  if (!(dt > 0.0f)) return;
  for (size_t i = particleList.size(); i-- > 0;) {
    MovingAnimatedParticle* p = Resolve(particleList[i]);
    if (!p) {
      particleList.erase(particleList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    engine::Transform& t = p->transform();
    t.SetPosition(t.position() + p->randomDirection * (p->moveSpeed * dt));
    if (p->t < 1.0f) p->t += dt / p->animateTime;
    if (p->t >= 1.0f) {
      particleList.erase(particleList.begin() + static_cast<std::ptrdiff_t>(i));
      ObjectLookup::Despawn(p->gameObject());
    }
  }
}

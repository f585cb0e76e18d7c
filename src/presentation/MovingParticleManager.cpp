#include "presentation/MovingParticleManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MovingParticleManager::Deserialize(const engine::Fields& fields) {
  fields.Get("particles", particles);
  // Room for more than the particles' pool bins hold (DiveParticle starts at 40), so emitting
  // in play never grows the list.
  particleList.Reserve(kListRoom);
}

void MovingParticleManager::PlayEffect(int count) { particleList.Emit(particles, count, transform().position()); }

void MovingParticleManager::Update() {
  const float dt = engine::Time::deltaTime;
  if (!(dt > 0.0f)) return;
  particleList.Advance(world(), [dt](MovingAnimatedParticle& p) {
    engine::Transform& t = p.transform();
    t.SetPosition(t.position() + p.randomDirection * (p.moveSpeed * dt));
    if (p.t < 1.0f) p.t += dt / p.animateTime;
    return p.t >= 1.0f;
  });
}

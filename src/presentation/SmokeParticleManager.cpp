/*
 * Draws puffs from the pool through PooledParticles and steps them once per frame on game time.
 * The step moves, turns, ages and fades a puff, and its return value tells the list whether to
 * give the puff back.
 */
#include "presentation/SmokeParticleManager.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/SmokeParticle.h"

void SmokeParticleManager::Deserialize(const engine::Fields& fields) { fields.Get("particles", particles); }

void SmokeParticleManager::PlaySmoke(int count) { smoke.Emit(particles, count, transform().position()); }

void SmokeParticleManager::Update() {
  const float dt = engine::Time::deltaTime;
  if (!(dt > 0.0f)) return;
  smoke.Advance(world(), [dt](SmokeParticle& p) {
    engine::Transform& t = p.transform();
    t.SetPosition(t.position() + p.randomDirection * (p.moveSpeed * dt));
    t.SetLocalRotation(t.localRotation() + kTurnSpeed * dt);
    // Age is not in seconds: dividing by 0.5 doubles it, so t passes 1 after 0.5 s, when the fade
    // starts, and reaches 2 after 1 s, when the puff expires.
    if (p.t < SmokeParticle::smokeActiveTime) p.t += dt / SmokeParticle::animateTime;
    if (p.t > SmokeParticle::fadeDelayTime && p.spriteRenderer) {
      const float k = std::clamp(p.t - SmokeParticle::fadeDelayTime, 0.0f, 1.0f);
      // The blend starts from the current colour, not startColor, so the fade builds up over
      // frames: with k at 0.1 and then 0.2, alpha goes from 1 to 0.9 to 0.72.
      p.spriteRenderer->SetColor(engine::Color::Lerp(p.spriteRenderer->color(), p.targetColor, k));
    }
    return p.t >= SmokeParticle::smokeActiveTime;
  });
}

/*
 * Spawns pieces at random points in a box centred on the effect and pushes them. One mode shares a
 * single force among one piece of each template; the other draws force, position and template anew
 * for each piece. Both go through Throw, which skips a piece that did not spawn.
 */
#include "presentation/BreakEffect.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/ObjectLookup.h"

void BreakEffect::Deserialize(const engine::Fields& fields) {
  fields.Get("breakParticles", breakParticles);
  fields.Get("spawnBounds", spawnBounds);
  fields.Get("spawnCount", spawnCount);
  fields.Get("explosionForceMin", explosionForceMin);
  fields.Get("explosionForceMax", explosionForceMax);
  fields.Get("upwardForceMin", upwardForceMin);
  fields.Get("upwardForceMax", upwardForceMax);
  fields.Get("forceOneOfEachParticle", forceOneOfEachParticle);
}

engine::Vec2 BreakEffect::RandomForce() const {
  const float x = engine::Random::Range(explosionForceMin, explosionForceMax);
  const float y = engine::Random::Range(upwardForceMin, upwardForceMax);
  return {x, y};
}

engine::Vec2 BreakEffect::RandomPosition() const {
  const float x = engine::Random::Range(-spawnBounds.x / 2.0f, spawnBounds.x / 2.0f);
  // Bounds of [4, 2] give offsets from -2 to 2 across and -1 to 1 up; zero bounds start every
  // piece at the effect's position.
  const float y = engine::Random::Range(-spawnBounds.y / 2.0f, spawnBounds.y / 2.0f);
  return transform().position() + engine::Vec2{x, y};
}

void BreakEffect::Throw(const std::string& piece, engine::Vec2 position, engine::Vec2 force) {
  engine::GameObject* go = ObjectLookup::Spawn(piece, position);
  if (!go) return;
  if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) rb->AddForce(force);
}

void BreakEffect::PlayBreakEffect() { PlayBreakEffect(RandomForce()); }

void BreakEffect::PlayBreakEffect(engine::Vec2 force) {
  // The random branch below indexes into the list, so an empty one has to leave here.
  if (breakParticles.empty()) return;
  if (forceOneOfEachParticle) {
    force.y = engine::Random::Range(upwardForceMin, upwardForceMax);
    for (const std::string& piece : breakParticles) Throw(piece, RandomPosition(), force);
    return;
  }
  for (int i = 0; i < spawnCount; ++i) {
    // Separate locals fix the order of the random draws, which function arguments would leave
    // unspecified.
    const engine::Vec2 f = RandomForce();
    const engine::Vec2 p = RandomPosition();
    const std::string& piece =
        breakParticles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(breakParticles.size())))];
    Throw(piece, p, f);
  }
}

// The particles an effect manager has taken from the object pool: emitted at a point, stepped
// each frame, and given back when they expire. Both of the ninja's emitters keep theirs here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "presentation/ObjectLookup.h"

/// P is the particle's component; it has ResetParticle(). Entries are held by id and spawn
/// count, so a particle that a collector or the run's clean-up took back (and the pool handed
/// out again) simply leaves the list.
template <typename P>
class PooledParticles {
 public:
  void Reserve(size_t room) { m_live.reserve(room); }
  int size() const { return static_cast<int>(m_live.size()); }

  /// Spawns `count` particles at `at`, each of a template drawn at random from `names`, and
  /// resets them. A template that does not spawn or lacks P is skipped (its draw still counts).
  void Emit(const std::vector<std::string>& names, int count, engine::Vec2 at) {
    if (names.empty()) return;
    for (int i = 0; i < count; ++i) {
      const std::string& name = names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
      engine::GameObject* go = ObjectLookup::Spawn(name, at);
      if (!go) continue;
      auto* p = go->GetComponent<P>();
      if (!p) continue;
      p->ResetParticle();
      go->transform().SetPosition(at);
      m_live.push_back({go->id(), go->spawnCount()});
    }
  }

  /// Calls `step(P&)` for every particle still ours, newest first; one for which it returns true
  /// has expired and goes back to its pool.
  template <typename Step>
  void Advance(const engine::World& world, Step&& step) {
    for (size_t i = m_live.size(); i-- > 0;) {
      P* p = Resolve(world, m_live[i]);
      if (p && !step(*p)) continue;
      m_live.erase(m_live.begin() + static_cast<std::ptrdiff_t>(i));
      if (p) ObjectLookup::Despawn(p->gameObject());
    }
  }

 private:
  struct Live {
    engine::ObjectId id;
    std::uint32_t spawn = 0;
  };
  static P* Resolve(const engine::World& world, const Live& live) {
    engine::GameObject* go = world.Get(live.id);
    if (!go || !go->activeInHierarchy() || go->spawnCount() != live.spawn) return nullptr;
    return go->GetComponent<P>();
  }
  std::vector<Live> m_live;
};

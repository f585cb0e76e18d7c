// Cost of the physics step with a level's worth of bodies, colliders and touching pairs, how
// much of it is Box2D's own step, the cost of the overlap queries the game makes every step,
// and the heap allocations per frame once the scene runs (expected: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "CountingNew.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/PhysicsLayers.h"

namespace {
using namespace engine;

/// Counts contact hooks, the delivery the step pays for.
class Touches : public Component {
 public:
  long count = 0;
  void OnTriggerStay2D(Collider2D&) override { ++count; }
  void OnCollisionStay2D(const Collision2D&) override { ++count; }
};

/// A strip of ground tiles with crates resting on them, coins as triggers, a few kinematic
/// movers and a trigger carrier sweeping along, like a streamed level around the ninja.
struct Level {
  explicit Level(int crates) : physics(world) {
    Time::Reset();
    for (int i = 0; i < 40; ++i) {
      GameObject* g = world.CreateGameObject("ground");
      g->SetLayer(PhysicsLayer::Ground);
      g->transform().SetPosition({static_cast<float>(i) * 4.0f + 2.0f, -0.5f});
      g->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    }
    for (int i = 0; i < crates; ++i) {
      GameObject* c = world.CreateGameObject("crate");
      c->transform().SetPosition(
          {0.5f + static_cast<float>(i % 150) * 1.05f, 0.3f + static_cast<float>(i / 150) * 0.55f});
      c->AddComponent<Rigidbody2D>();
      c->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
      c->AddComponent<Touches>();
    }
    for (int i = 0; i < crates / 2; ++i) {
      GameObject* coin = world.CreateGameObject("coin");
      coin->SetLayer(PhysicsLayer::Pickup);
      coin->transform().SetPosition({0.3f + static_cast<float>(i) * 0.7f, 1.2f});
      auto* circle = coin->AddComponent<CircleCollider2D>();
      circle->SetRadius(0.1f);
      circle->SetTrigger(true);
    }
    for (int i = 0; i < 8; ++i) {
      GameObject* m = world.CreateGameObject("mover");
      m->transform().SetPosition({static_cast<float>(i) * 20.0f, 2.0f});
      auto* rb = m->AddComponent<Rigidbody2D>();
      rb->SetBodyType(RigidbodyType2D::Kinematic);
      rb->SetVelocity({0.5f, 0});
      m->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
      movers.push_back(rb);
    }
    GameObject* sweeper = world.CreateGameObject("collector");
    auto* rb = sweeper->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({3, 0});
    auto* box = sweeper->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 20});
    box->SetTrigger(true);
    // Settle: crates come to rest, pools and buffers reach their steady size.
    for (int i = 0; i < 120; ++i) world.Frame(Time::kFixedDeltaTime, false);
  }
  World world;
  Physics2D physics;
  std::vector<Rigidbody2D*> movers;
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  const double box2dBefore = level.physics.totalStepSeconds();
  const auto stepsBefore = level.physics.stepCount();
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load(std::memory_order_relaxed);
    level.world.Frame(Time::kFixedDeltaTime, false);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  const auto steps = static_cast<double>(level.physics.stepCount() - stepsBefore);
  state.counters["box2d_us_per_step"] = 1e6 * (level.physics.totalStepSeconds() - box2dBefore) / steps;
  state.counters["pairs"] = level.physics.contactPairCount();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Arg(600)->Unit(benchmark::kMicrosecond);

// The ninja's ground probe and magnet each step: small and large circles into fixed buffers.
void BM_OverlapCircle(benchmark::State& state) {
  Level level(200);
  Collider2D* buffer[32];
  const float radius = state.range(0) == 0 ? 0.01f : 100.0f;
  float x = 0;
  int found = 0;
  long before = g_allocations.load();
  for (auto _ : state) {
    x = x > 150 ? 0 : x + 0.37f;
    found += level.physics.OverlapCircle({x, 0.05f}, radius, buffer, ~0u, false);
  }
  benchmark::DoNotOptimize(found);
  state.counters["allocs"] = static_cast<double>(g_allocations.load() - before);
}
BENCHMARK(BM_OverlapCircle)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

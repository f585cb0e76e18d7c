// Frame cost against switched-off objects: the same live scene (components with frame hooks,
// components that leave them empty, bodies with colliders) with 0 to 16 000 pooled objects
// waiting, switched off, each with components and a body. The cost should follow the live scene
// only; a regression shows as a time that grows along the pooled axis.
#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
using namespace engine;

class Ticker : public Component {
 public:
  long ticks = 0;
  void FixedUpdate() override { ++ticks; }
  void Update() override { ++ticks; }
};

// Overrides no frame hook: the frame loop should never call it.
class Quiet : public Component {};

struct Scene {
  Scene(int live, int pooled) : physics(world) {
    Time::Reset();
    GameObject* ground = world.CreateGameObject("ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({400, 1});
    for (int i = 0; i < pooled + live; ++i) {
      GameObject* go = world.CreateGameObject(i < pooled ? "pooled" : "live");
      go->transform().SetPosition({static_cast<float>(i % 300), 1.0f + static_cast<float>(i / 300)});
      go->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
      go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
      go->AddComponent<Ticker>();
      go->AddComponent<Quiet>();
      go->AddComponent<Quiet>();
      if (i < pooled) go->SetActive(false);
    }
    world.Frame(1.0f / 60.0f, false);
  }
  World world;
  Physics2D physics;
};

void BM_FrameWithPooledObjects(benchmark::State& state) {
  Scene scene(100, static_cast<int>(state.range(0)));
  for (auto _ : state) scene.world.Frame(Time::kFixedDeltaTime, false);  // one fixed step a frame
  state.counters["pooled"] = static_cast<double>(state.range(0));
  state.counters["box2dBodies"] = static_cast<double>(scene.physics.box2dWorld().GetBodyCount());
}
BENCHMARK(BM_FrameWithPooledObjects)->Arg(0)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

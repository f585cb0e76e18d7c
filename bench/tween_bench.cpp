// Cost of one frame of the tween engine with many running tweens, and the heap allocations
// made per frame once the tweens are running (expected: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "CountingNew.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

namespace {
using namespace engine;

// Half transform tweens on objects, half value tweens; all ping-pong for ever so the set
// stays the same while the frames are measured.
void BM_TweenFrame(benchmark::State& state) {
  Time::Reset();
  World world;
  TweenEngine engine(world);
  std::vector<float> sink(static_cast<size_t>(state.range(0)));
  for (int i = 0; i < state.range(0); ++i) {
    if (i % 2 == 0) {
      GameObject* go = world.CreateGameObject("mover");
      Tween::LocalPosition(go->transform(), {1.0f, 2.0f}, 0.5f + 0.01f * static_cast<float>(i % 50))
          .SetEase(Ease::Curve::Sinusoidal, Ease::Mode::InOut)
          .SetLoops(LoopType::PingPong, -1);
    } else {
      float* out = &sink[static_cast<size_t>(i)];
      Tween::Value(0.0f, 1.0f, 0.7f, [out](float v) { *out = v; })
          .SetEase(Ease::Curve::Back, Ease::Mode::Out)
          .SetLoops(LoopType::RestartFromBeginning, -1)
          .SetIgnoreTimeScale(true);
    }
  }
  world.Frame(1.0f / 60.0f, false);
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.FrameTweens();
    ++frames;
  }
  const long during = g_allocations.load() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(during) / static_cast<double>(frames ? frames : 1);
  state.counters["tweens"] = static_cast<double>(engine.activeCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_TweenFrame)->Arg(64)->Arg(512)->Arg(4096);

// Starting and finishing tweens once the record pool has grown: only the callbacks' own
// captures may allocate.
void BM_TweenStartAndFinish(benchmark::State& state) {
  Time::Reset();
  World world;
  TweenEngine engine(world);
  GameObject* go = world.CreateGameObject("mover");
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) Tween::LocalRotation(go->transform(), 90.0f, 0.01f);
    Time::deltaTime = 0.02f;
    engine.FrameTweens();
  }
  state.counters["pooled_records"] = static_cast<double>(engine.pooledRecords());
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_TweenStartAndFinish);

}  // namespace

BENCHMARK_MAIN();

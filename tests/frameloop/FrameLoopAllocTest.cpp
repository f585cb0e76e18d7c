// Counts heap allocations in steady-state frames of the engine's loop: hooks, routines started
// and finished every few frames, pool spawns and despawns, looping tweens, bodies in contact
// and overlap queries. This executable replaces the global operator new, so it stands alone.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenEngine.h"
#include "support/CountingAllocator.h"
#include "support/TempDir.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {
using namespace engine;

// Keeps a few pooled coins cycling, a routine running and overlap queries going, as level
// objects do in play.
class Churn : public Component {
 public:
  int frames = 0;
  int blinks = 0;
  int hits = 0;
  std::array<GameObject*, 4> coins{};
  std::array<Collider2D*, 8> overlaps{};

  Routine Blink() {
    co_await WaitForSeconds{0.05f};
    ++blinks;
    co_await NextFrame{};
    ++blinks;
  }
  void FixedUpdate() override { hits += Physics2D::instance()->OverlapCircle(transform().position(), 2.0f, overlaps); }
  void Update() override {
    ++frames;
    ObjectPool* pool = ObjectPool::instance();
    size_t slot = static_cast<size_t>(frames % 4);
    if (coins[slot]) pool->Despawn(coins[slot]);
    coins[slot] = pool->Spawn("Coin", {static_cast<float>(slot) * 0.3f, 0.5f});
    if (frames % 6 == 0) StartRoutine(Blink());
  }
};

TEST(FrameLoopAlloc, SteadyStateFramesAllocateNothing) {
  testsupport::TempDir dir;
  dir.Write("Templates/Coin.json", R"({"name": "Coin", "layer": 12, "components": [
      {"type": "BoxCollider2D", "size": [0.1, 0.1], "isTrigger": true}]})");
  auto oldRoots = Resources::Roots();
  Resources::SetRoots({dir.path()});
  RegisterPhysicsComponents();
  Time::Reset();
  {
    World world;
    Physics2D physics(world);
    TweenEngine tweens(world);
    ObjectPool pool(world);
    pool.CreateBin("Coin", 8, 2);

    GameObject* ground = world.CreateGameObject("ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({20.0f, 0.5f});
    for (int i = 0; i < 6; ++i) {
      GameObject* box = world.CreateGameObject("box");
      box->transform().SetPosition({static_cast<float>(i) * 0.4f - 1.0f, 1.0f + 0.3f * static_cast<float>(i)});
      box->AddComponent<Rigidbody2D>();
      box->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    }
    GameObject* mover = world.CreateGameObject("mover");
    tweens.LocalPosition(mover->transform(), {2.0f, 0.0f}, 0.5f).SetLoops(LoopType::PingPong, -1);
    Churn* churn = world.CreateGameObject("churn")->AddComponent<Churn>();

    for (int i = 0; i < 240; ++i) world.Frame(1.0f / 60.0f, false);  // warm up: pools, buffers, contacts
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 600; ++i) world.Frame(1.0f / 60.0f, false);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "heap allocations in 600 steady-state frames";
    EXPECT_GT(churn->blinks, 100) << "routines ran";
    EXPECT_GT(churn->hits, 0) << "overlap queries found bodies";
  }
  Resources::SetRoots(oldRoots);
}

// A pooled effect: it starts a routine when spawned and goes back when it ends, like a spark
// or a burst of gold. Its routine frame is reserved when the pool makes it.
class Spark : public Component {
 public:
  static inline int finished = 0;
  Routine Fade() {
    co_await WaitForSeconds{0.1f};
    ++finished;
    ObjectPool::instance()->Despawn(&gameObject());
  }
  void Awake() override { Routine::Reserve(Fade(), 1); }
  void OnEnable() override {
    if (ObjectPool::instance()->IsSpawned(&gameObject())) StartRoutine(Fade());
  }
  void Start() override {}
};

// Every 30 frames spawns more sparks at once than ever before, the first time each of them
// is taken from the pool: each start, routine frame and renderer listing is a new peak.
class Burster : public Component {
 public:
  int frames = 0;
  int size = 2;
  void Update() override {
    if (++frames % 30 != 0) return;
    for (int i = 0; i < size; ++i) ObjectPool::instance()->Spawn("Spark", {0.1f * static_cast<float>(i), 0.0f});
    size += 3;
  }
};

TEST(FrameLoopAlloc, GrowingPeaksOfPooledEffectsAllocateNothing) {
  testsupport::TempDir dir;
  dir.Write("Templates/Spark.json", R"({"name": "Spark", "components": [
      {"type": "SpriteRenderer"}, {"type": "Spark"}]})");
  auto oldRoots = Resources::Roots();
  Resources::SetRoots({dir.path()});
  RegisterRenderComponents();
  ComponentRegistry::Register<Spark>("Spark");
  Time::Reset();
  {
    World world;
    ObjectPool pool(world);
    pool.CreateBin("Spark", 40, 1);
    Burster* burster = world.CreateGameObject("burster")->AddComponent<Burster>();
    world.Frame(1.0f / 60.0f, false);
    Spark::finished = 0;
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 300; ++i) world.Frame(1.0f / 60.0f, false);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "heap allocations while ever larger bursts were spawned";
    EXPECT_EQ(burster->size, 32) << "ten bursts, the last of 29 sparks";
    EXPECT_GT(Spark::finished, 120) << "the sparks' routines ran to their end (all but the last burst)";
    std::vector<ObjectPool::BinStats> bins;
    pool.Stats(bins);
    EXPECT_EQ(bins.at(0).count, 40) << "the bin did not grow";
  }
  Resources::SetRoots(oldRoots);
}
}  // namespace

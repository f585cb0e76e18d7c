/*
 * Runs the object pool on template files written to a temporary folder, checking how instances are
 * made in advance, handed out, taken back and refused. A counting component, registered under the
 * type name the templates use, shows when instances wake and switch off. Coin carries it on both
 * the parent and its child, so one instance adds two to a count. Template errors are read from the
 * captured log.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "support/TempDir.h"

namespace {
using namespace engine;

// Counts its own lifecycle so tests can see what the pool does to instances.
struct Lifecycle : Component {
  // Static, so the counts are totals over all instances; SetUp must zero them or one test's counts
  // would run into the next.
  static inline int awakes = 0, enables = 0, disables = 0;
  // Differs from the 2.5 in the Coin template, so a test can tell that the value was really read.
  float speed = 1.0f;
  void Deserialize(const Fields& f) override { f.Get("speed", speed); }
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Lifecycle::awakes = Lifecycle::enables = Lifecycle::disables = 0;
    ComponentRegistry::Register<Lifecycle>("Lifecycle");
    dir.Write("Templates/Coin.json", R"({"name": "Coin", "layer": 12,
      "components": [{"type": "Lifecycle", "speed": 2.5}],
      "children": [{"name": "Shine", "components": [{"type": "Lifecycle"}]}]})");
    // The first entry names a type that is not registered and the second has no type at all,
    // giving two different errors.
    dir.Write("Templates/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchThing"}, {"speed": 1}]})");
    // The array and the object are left open on purpose, so parsing fails.
    dir.Write("Templates/Malformed.json", R"({"name": "Malformed", "components": [)");
    oldRoots = Resources::Roots();
    Resources::SetRoots({dir.path()});
    Log::SetCapture(true);
    Log::SetQuiet(true);
    Log::ClearCaptured();
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the roots no longer name the temporary
    // folder when it goes.
    Resources::SetRoots(oldRoots);
    Log::SetCapture(false);
    Log::SetQuiet(false);
  }
  // Both parts must stand in the same line; a file named in one message and a key in another do
  // not count.
  bool LogMentions(const std::string& a, const std::string& b) {
    for (const auto& line : Log::Captured())
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
  }
  testsupport::TempDir dir;
  std::vector<std::filesystem::path> oldRoots;
  World world;
  // Declared after world because members are destroyed in reverse order: the pool goes before the
  // world it was built on.
  ObjectPool pool{world};
};

TEST_F(ObjectPoolTest, PreallocatesAwakeInactiveInstancesAndGrowsByAllocateCount) {
  ASSERT_TRUE(pool.CreateBin("Coin", 3, 2));
  EXPECT_EQ(Lifecycle::awakes, 6);  // 3 instances x 2 components, awoken while made
  std::vector<ObjectPool::BinStats> stats;
  pool.Stats(stats);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].count, 3);
  EXPECT_EQ(stats[0].inUse, 0);

  std::vector<GameObject*> out;
  // The first three spawns use up the prepared instances. The fourth finds none free, so the bin
  // adds two: 3 + 2 = 5 made, 4 in use.
  for (int i = 0; i < 4; ++i) out.push_back(pool.Spawn("Coin", {float(i), 1.0f}));
  stats.clear();
  pool.Stats(stats);
  EXPECT_EQ(stats[0].count, 5) << "the empty bin grew by allocateCount";
  EXPECT_EQ(stats[0].inUse, 4);
  EXPECT_TRUE(out[3]->activeInHierarchy());
  EXPECT_EQ(out[2]->transform().position(), (Vec2{2.0f, 1.0f}));
  EXPECT_EQ(out[0]->layer(), 12);
  EXPECT_FLOAT_EQ(out[0]->GetComponent<Lifecycle>()->speed, 2.5f);
}

TEST_F(ObjectPoolTest, DespawnReturnsTheSameInstanceAndTwiceIsHarmless) {
  pool.CreateBin("Coin", 1, 1);
  GameObject* a = pool.Spawn("Coin", {});
  // Making instances in advance may already have counted disables, so only the change from here on
  // is compared.
  int disables = Lifecycle::disables;
  pool.Despawn(a);
  pool.Despawn(a);
  EXPECT_EQ(Lifecycle::disables, disables + 2) << "one despawn disables both components, the second does nothing";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.inUseCount(), 0);
  GameObject* b = pool.Spawn("Coin", {5, 5});
  // The bin holds one instance, so the second spawn has to reuse it. Its spawn count carries on
  // through the despawn and reaches 2, which tells one use from the next although the pointer is
  // equal.
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->spawnCount(), 2u);
}

TEST_F(ObjectPoolTest, ChildDetachedOnDespawnAndObjectsNotFromThePoolAreDestroyed) {
  pool.CreateBin("Coin", 2, 1);
  GameObject* parent = pool.Spawn("Coin", {});
  // Spawned below another pooled object; left attached after its despawn, it would go on following
  // that parent.
  GameObject* rider = pool.Spawn("Coin", {1, 0}, 0.0f, &parent->transform());
  pool.Despawn(rider);
  EXPECT_EQ(rider->transform().parent(), nullptr);
  // Made by the world directly, so it has no bin to return to.
  GameObject* stray = world.CreateGameObject("stray");
  pool.Despawn(stray);
  EXPECT_TRUE(stray->destroyed());
}

TEST_F(ObjectPoolTest, BadTemplatesAreReportedWithFileAndKeyNotFatal) {
  EXPECT_EQ(Templates::Instantiate(world, "Missing"), nullptr);
  EXPECT_TRUE(LogMentions("Missing", "not found"));

  GameObject* broken = Templates::Instantiate(world, "Broken");
  ASSERT_NE(broken, nullptr) << "unknown components are skipped, the object is still made";
  EXPECT_TRUE(broken->components().empty());
  EXPECT_TRUE(LogMentions("Broken.json", "components[0].type"));
  EXPECT_TRUE(LogMentions("NoSuchThing", "unknown component"));
  EXPECT_TRUE(LogMentions("Broken.json", "components[1].type"));

  EXPECT_EQ(Templates::Instantiate(world, "Malformed"), nullptr);
  EXPECT_TRUE(LogMentions("Malformed.json", "malformed JSON"));

  // No bin comes of a template that cannot be loaded, and spawning from it gives null, which
  // callers must check.
  EXPECT_FALSE(pool.CreateBin("Missing", 2, 1));
  EXPECT_EQ(pool.Spawn("Missing", {}), nullptr);
}

}  // namespace

// The pool list and the loaders.
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "game/LevelManager.h"
#include "level/GroundLoadObject.h"
#include "level/LevelTestScene.h"
#include "level/LoadPrefab.h"
#include "level/PhysicsLayers.h"
#include "level/RecycleList.h"

namespace {

using leveltest::LevelScene;

// Checks three ways level code gets at its templates: a pool list is parsed leniently and then
// turned into bins, LoadPrefab places its template when its object awakens, and GroundLoadObject
// takes one from the pool on a direct call. Each test builds its own LevelScene, whose pool, world
// and captured log the assertions read.
TEST(RecycleList, BadEntriesAreReportedAndSkippedTheRestRegistered) {
  // No bins are made up front, so the bins counted below come from RegisterBins alone.
  LevelScene scene(false);
  auto j = nlohmann::json::parse(R"({"recycleList": [
      {"prefab": "Ground", "startCount": 3, "allocateCount": 2},
      {"startCount": 4},
      {"prefab": "Item", "startCount": -1, "allocateCount": 0},
      {"prefab": "NoSuchTemplate", "startCount": 1}]})");
  RecycleList list = RecycleList::FromJson(j, "Recycle/RecycleList.json");
  // Only the entry without a prefab is dropped. The one with bad counts is reported but kept, and
  // an unknown template name passes parsing.
  ASSERT_EQ(list.recycleList.size(), 3u);
  EXPECT_TRUE(LevelScene::Logged("recycleList[1].prefab"));
  EXPECT_TRUE(LevelScene::Logged("recycleList[2].startCount"));
  EXPECT_TRUE(LevelScene::Logged("recycleList[2].allocateCount"));
  EXPECT_TRUE(list.Contains("Item"));
  EXPECT_FALSE(list.Contains("Plain"));
  EXPECT_EQ(list.RegisterBins(scene.pool()), 2);  // the missing template gets no bin
  std::vector<engine::ObjectPool::BinStats> stats;
  scene.pool().Stats(stats);
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].count, 3);
  // The refused startCount of -1 leaves Item with a bin but no ready instances.
  EXPECT_EQ(stats[1].count, 0);
  EXPECT_TRUE(RecycleList::FromJson(nlohmann::json::array(), "x").recycleList.empty());
}

TEST(Loaders, LoadPrefabAndGroundLoadObjectPlaceTheirTemplates) {
  LevelScene scene;
  engine::GameObject* parent = scene.world().CreateGameObject("Parent");
  parent->transform().SetPosition({5, 5});
  engine::GameObject* holder = scene.world().CreateDormant("Holder", &parent->transform());
  holder->transform().SetLocalPosition({1, 2});
  auto* loader = holder->AddComponent<LoadPrefab>();
  loader->prefab = "Plain";
  loader->deactivateOnLoad = true;
  // The holder stays dormant until its fields are set, because awakening it is what triggers the
  // load.
  scene.world().Awaken(*holder);
  engine::Transform* made = parent->transform().Find("Plain");
  ASSERT_NE(made, nullptr);
  // Parent (5, 5) plus the holder's local (1, 2) gives (6, 7).
  EXPECT_EQ(made->position(), engine::Vec2(6, 7));
  EXPECT_FALSE(made->gameObject().activeSelf());

  engine::GameObject* ground = scene.world().CreateGameObject("GroundLoader");
  ground->transform().SetPosition({3, -1});
  ground->transform().SetRotation(30);
  auto* gl = ground->AddComponent<GroundLoadObject>();
  gl->loadObject = "Item";
  engine::GameObject* spawned = gl->LoadObject();
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(scene.pool().IsSpawned(spawned));
  EXPECT_EQ(spawned->transform().position(), engine::Vec2(3, -1));
  EXPECT_FLOAT_EQ(spawned->transform().rotation(), 30.0f);
}

}  // namespace

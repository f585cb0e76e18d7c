// A body carrying the ground collector moves through a streamed level under real physics: each
// spawn marker it meets places one more section, and the ground behind goes back to the pool.
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/LevelManagerTestScene.h"
#include "level/TheCollectorGround.h"

namespace {

TEST(CollectorRun, TheGroundCollectorStreamsTheLevelAsItMoves) {
  engine::RegisterPhysicsComponents();
  leveltest::RunScene run;
  engine::Physics2D physics(run.scene.world());
  run.scene.Template("PGround", R"({"layer": 8, "components": [{"type": "Ground"},
      {"type": "BoxCollider2D", "size": [4, 1], "offset": [2, -0.5]}]})");
  run.scene.Template("PSpawn", R"({"layer": 10, "components": [{"type": "SpawnGround"},
      {"type": "BoxCollider2D", "isTrigger": true, "size": [0.2, 2], "offset": [0, 1]}]})");
  run.scene.Template("PCollector", R"({"layer": 16, "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "TheCollectorGround", "m_SpawnGround": [10], "m_Ground": [8]},
      {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 20]}]})");
  nlohmann::json section = {{"width", 8},
                            {"items",
                             {{{"prefab", "PGround"}, {"x", 0}, {"y", 0}},
                              {{"prefab", "PGround"}, {"x", 4}, {"y", 0}},
                              {{"prefab", "PSpawn"}, {"x", 0.5}, {"y", 0}}}}};
  for (const char* name : {"StartSection", "E1"}) run.scene.Section(name, section);
  MissionData m = leveltest::RunScene::Mission(MissionType::Endless, MissionDifficulty::Easy, 0.0f);
  m.levelGroupEasy = leveltest::RunScene::Group({"E1"});
  m.levelGroupMedium = m.levelGroupEasy;
  run.lm->StartMission(m);
  ASSERT_EQ(LevelManager::PlacedSections().size(), 5u);

  engine::GameObject* collector = engine::Templates::Instantiate(run.scene.world(), "PCollector", {-2, 0});
  ASSERT_NE(collector, nullptr);
  collector->GetComponent<engine::Rigidbody2D>()->SetVelocity({8, 0});
  // Five seconds at 8 units a second: the collector crosses about five sections of 8.
  for (int frame = 0; frame < 300; ++frame) run.scene.world().Frame(1.0f / 60.0f, false);

  const size_t placed = LevelManager::PlacedSections().size();
  EXPECT_GE(placed, 9u);
  EXPECT_LE(placed, 11u);
  // Ground behind the collector went back; what is in play is what lies ahead of it.
  const float collectorX = collector->transform().position().x;
  std::vector<engine::GameObject*> spawned;
  run.scene.pool().SpawnedObjects(spawned);
  for (engine::GameObject* go : spawned)
    if (go->layer() == leveltest::kGroundLayer) {
      EXPECT_GT(go->transform().position().x + 4.0f, collectorX - 0.5f);
    }
  EXPECT_LE(run.scene.pool().inUseCount(), 6 * 3 + 2);
}

}  // namespace

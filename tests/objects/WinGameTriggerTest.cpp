// The win trigger at the end of an infiltration.
#include <gtest/gtest.h>

#include "game/LevelManager.h"
#include "level/LevelTestScene.h"
#include "level/PhysicsLayers.h"
#include "objects/WinGameTrigger.h"

namespace {

using leveltest::LevelScene;

// Calls Touch directly, so no collider or physics contact is needed, and reads the outcome from
// LevelManager::MissionEnded after a world frame. A touch wins when the object's layer bit is in
// m_NinjaLayer and the object is the one whose id is in ninjaObject. The mask starts on a layer
// neither object has, which tests the two conditions apart.
TEST(WinGameTrigger, OnlyTheNinjaOnTheNinjaLayerWins) {
  LevelScene scene;
  auto* lm = scene.world().CreateGameObject("LevelManager")->AddComponent<LevelManager>();
  lm->StartMission(MissionData{});  // clears the win flag
  engine::GameObject* body = scene.world().CreateGameObject("NinjaBody");
  body->SetLayer(PhysicsLayer::NinjaBody);
  lm->ninjaObject = body->id();
  engine::GameObject* other = scene.world().CreateGameObject("Other");
  other->SetLayer(PhysicsLayer::NinjaBody);
  auto* trigger = scene.world().CreateGameObject("Win")->AddComponent<WinGameTrigger>();
  trigger->m_NinjaLayer = PhysicsLayer::Bit(PhysicsLayer::NinjaDamage);
  trigger->Touch(*body);  // wrong layer
  trigger->Touch(*other);
  MissionData infiltration;
  infiltration.missionType = MissionType::Infiltration;
  infiltration.goal = 1000000;
  lm->StartMission(infiltration);
  trigger->Touch(*body);
  scene.world().Frame(1.0f / 60.0f, false);
  EXPECT_FALSE(LevelManager::MissionEnded());
  // Both objects are on this layer, so from here only the id in ninjaObject tells them apart.
  trigger->m_NinjaLayer = PhysicsLayer::Bit(PhysicsLayer::NinjaBody);
  trigger->Touch(*other);  // not the ninja
  scene.world().Frame(1.0f / 60.0f, false);
  EXPECT_FALSE(LevelManager::MissionEnded());
  trigger->Touch(*body);
  scene.world().Frame(1.0f / 60.0f, false);
  EXPECT_TRUE(LevelManager::MissionEnded());
}

}  // namespace

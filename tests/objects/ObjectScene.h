// A headless scene for the level objects: the ninja scene (physics, pool, tweens, camera, the
// real ninja) with the game's layer matrix, a long floor, the objects' pool bins and a simple
// probe body for contact rules that need only a collider on a layer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/LevelManager.h"
#include "level/LevelItem.h"
#include "level/RecycleList.h"
#include "level/RunState.h"
#include "player/NinjaScene.h"
#include "progress/PlayerMissionData.h"

namespace objtest {

class ObjectScene : public ninjatest::NinjaScene {
 protected:
  void SetUp() override {
    ninjatest::NinjaScene::SetUp();
    ASSERT_TRUE(physics->LoadLayerMatrix("Physics/Layers"));
    RecycleList::Load().RegisterBins(*pool);
    RunState::SetSoldiersKilled(0);
    RunState::SetCrushedBridges(0);
    RunState::SetScrolls(0);
    RunState::SetShrines(0);
    Block(-20.0f, 200.0f, 0.0f);
  }

  /// An item spawned from the pool at a world position and given its placement hook, as a
  /// section places it.
  engine::GameObject* Place(const std::string& name, engine::Vec2 at) {
    engine::GameObject* go = pool->Spawn(name, at);
    EXPECT_NE(go, nullptr) << name;
    if (!go) return nullptr;
    if (auto* item = go->GetComponent<LevelItem>()) {
      LevelItem* items[] = {item};
      item->OnSpawn(items);
    }
    return go;
  }

  /// A kinematic box on `layer` that stands for a collider of the ninja (its body 13 or its
  /// damage trigger 14) without the ninja's behaviour.
  engine::GameObject* Probe(int layer, engine::Vec2 at, engine::Vec2 size = {0.12f, 0.22f}) {
    engine::GameObject* go = world->CreateGameObject("Probe");
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
    return go;
  }

  /// Seconds of game time in physics-step frames.
  void Run(float seconds) { Steps(static_cast<int>(seconds / engine::Time::kFixedDeltaTime + 0.5f)); }

  int InUse(const std::string& templateName) const {
    std::vector<engine::ObjectPool::BinStats> stats;
    pool->Stats(stats);
    for (const auto& s : stats)
      if (s.templateName == templateName) return s.inUse;
    return 0;
  }
  /// The most instances out at once since the scene began, summed over the bins whose template
  /// name starts with `prefix` (the pieces of one burst all come out in the same step).
  int PeakInUse(const std::string& prefix) const {
    std::vector<engine::ObjectPool::BinStats> stats;
    pool->Stats(stats);
    int peak = 0;
    for (const auto& s : stats)
      if (s.templateName.rfind(prefix, 0) == 0) peak += s.peakInUse;
    return peak;
  }
  static bool Live(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
};

}  // namespace objtest

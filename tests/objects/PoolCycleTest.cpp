// Everything that leaves the level goes back to the pool: twenty runs of the ninja through the
// showcase section (one of each level object), each cleared as a run's end clears the level,
// leave no instance in use, and the bins stop growing after the first run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "level/RunState.h"
#include "level/SectionPlacement.h"
#include "objects/ObjectScene.h"

namespace objtest {
namespace {

class PoolCycle : public ObjectScene {
 protected:
  void SetUp() override {
    ObjectScene::SetUp();
    engine::GameObject* go = world->CreateGameObject("Level");
    level = go->AddComponent<LevelManager>();
    // The clean-up layers of the game's level (Scenes/Level).
    level->m_cleanUpMask = 0;
    for (int layer : {8, 9, 10, 11, 12, 15, 17, 18, 19, 20, 21}) level->m_cleanUpMask |= 1u << layer;
    DropNinja(0.0f);
  }
  void TearDown() override {
    LevelManager::instance = nullptr;
    ObjectScene::TearDown();
  }
  /// One run: the same seed, the showcase ahead of the ninja, eight seconds of play with stars
  /// thrown and scenery jumped, then every level object taken back.
  void OneRun() {
    engine::Random::InitState(42);
    PlayerMissionData::SetHealth(99);
    ninja->ResetNinjaFromContinue({0.0f, 0.3f});
    Steps(10);
    const float origin = ninja->transform().position().x + 1.0f;
    std::vector<LevelItem*> items;
    ASSERT_TRUE(SectionPlacement::Place(showcase, "ObjectsShowcase", {origin, 0.0f}, items).ok);
    SectionPlacement::Link(items);
    bool jumpHeld = false;
    for (int frame = 1; frame <= 480; ++frame) {
      const float x = ninja->transform().position().x - origin;
      const engine::Vec2 v = ninja->body()->velocity();
      const bool jump = !jumpHeld && ninja->grounded() && v.x >= 0.0f && v.x < 1.0f;
      jumpHeld = jump;
      Step([&] {
        Key("Right", frame % 20 == 0);
        Key("Up", jump);
        Key("Down", x > 3.75f && x < 4.5f);
      });
    }
    level->DeSpawnAllObjects();
    Step();
  }
  std::map<std::string, int> Counts() const {
    std::vector<engine::ObjectPool::BinStats> stats;
    pool->Stats(stats);
    std::map<std::string, int> out;
    for (const auto& s : stats) out[s.templateName] = s.count;
    return out;
  }
  std::vector<std::string> InUseBins() const {
    std::vector<engine::ObjectPool::BinStats> stats;
    pool->Stats(stats);
    std::vector<std::string> out;
    for (const auto& s : stats)
      if (s.inUse > 0) out.push_back(s.templateName + " x" + std::to_string(s.inUse));
    return out;
  }
  LevelManager* level = nullptr;
  std::vector<std::uint8_t> showcase = LevelManager::LoadSectionResource("ObjectsShowcase");
};

TEST_F(PoolCycle, TwentyRunsLeaveNothingInUseAndNoBinGrowsAfterTheFirst) {
  ASSERT_FALSE(showcase.empty());
  OneRun();
  // The run met the objects.
  EXPECT_GT(RunState::SoldiersKilled(), 0);
  EXPECT_EQ(InUseBins(), std::vector<std::string>{});
  const auto first = Counts();
  for (int run = 2; run <= 20; ++run) {
    OneRun();
    ASSERT_EQ(InUseBins(), std::vector<std::string>{}) << "run " << run;
    ASSERT_EQ(Counts(), first) << "run " << run;
  }
}

}  // namespace
}  // namespace objtest

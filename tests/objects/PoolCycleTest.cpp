// Everything that leaves the level goes back to the pool: runs of a mission through the real game
// scene, with a section holding one of each level object, leave no instance in use once the
// level is cleared, and the bins stop growing after the first run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/LevelManager.h"
#include "level/SectionResource.h"
#include "support/SceneFixture.h"

namespace {

class PoolCycle : public testsupport::SceneFixture {
 protected:
  /// One run: the same seed, the first story mission, the showcase placed after the start
  /// sections, ten seconds of play with no input, then the level cleared as at the end of a run.
  void OneRun() {
    engine::Random::InitState(42);
    LevelManager* level = LevelManager::instance;
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->StartMissionByIndex(0));
    const SectionResource showcase{"ObjectsShowcase", LevelManager::LoadSectionResource("ObjectsShowcase")};
    ASSERT_FALSE(showcase.bytes.empty());
    LevelManager::AddNewSection(&showcase);
    engine::Time::timeScale = 1.0f;
    for (int i = 0; i < 600; ++i) Frame();
    LevelManager::EndLevel();
    Frame();
  }
  std::map<std::string, int> Counts() const {
    std::vector<engine::ObjectPool::BinStats> stats;
    pool->Stats(stats);
    std::map<std::string, int> out;
    for (const auto& s : stats) out[s.templateName] = s.count;
    return out;
  }
  std::vector<std::string> InUse() const {
    std::vector<engine::ObjectPool::BinStats> stats;
    pool->Stats(stats);
    std::vector<std::string> out;
    for (const auto& s : stats)
      if (s.inUse > 0) out.push_back(s.templateName + " x" + std::to_string(s.inUse));
    return out;
  }
};

TEST_F(PoolCycle, TwentyRunsLeaveNothingInUseAndNoBinGrowsAfterTheFirst) {
  LoadScene();
  OneRun();
  EXPECT_EQ(InUse(), std::vector<std::string>{});
  const auto first = Counts();
  EXPECT_GT(first.count("GoombaEnemy"), 0u);
  for (int run = 2; run <= 20; ++run) {
    OneRun();
    ASSERT_EQ(InUse(), std::vector<std::string>{}) << "run " << run;
    ASSERT_EQ(Counts(), first) << "run " << run;
  }
}

}  // namespace

// The thrown shuriken: straight flight, homing on the nearest target ahead, wall hits, the
// seeking trail, and the star meter's refill and drain.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "level/RunState.h"
#include "objects/ObjectScene.h"
#include "player/Shuriken.h"
#include "player/ShurikenMeter.h"
#include "player/ShurikenTrail.h"

namespace objtest {
namespace {

class Stars : public ObjectScene {
 protected:
  Shuriken* Throw(engine::Vec2 at, bool seeking) {
    engine::GameObject* go = pool->Spawn("Shuriken", at);
    auto* s = go->GetComponent<Shuriken>();
    s->Fire(seeking);
    return s;
  }
  static engine::Vec2 Velocity(const Shuriken* s) { return s->m_rigidbody->velocity(); }
  /// n display frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(Stars, AStraightStarFliesRightAtItsSpeedIgnoringTargets) {
  Probe(11, {2.0f, 1.5f});
  Shuriken* s = Throw({1.0f, 1.0f}, false);
  Steps(10);
  EXPECT_NEAR(Velocity(s).x, s->speed, 1e-4f);
  EXPECT_NEAR(Velocity(s).y, 0.0f, 1e-4f);
  EXPECT_NEAR(s->transform().position().y, 1.0f, 1e-4f);
}

TEST_F(Stars, ASeekerHomesOnTheNearestTargetAheadAndNeverBehind) {
  Probe(11, {0.2f, 1.0f});  // behind, though nearest
  Probe(11, {3.0f, 2.0f});  // ahead
  Probe(11, {5.5f, 1.0f});  // out of reach (more than 4 units)
  Shuriken* s = Throw({1.0f, 1.0f}, true);
  Step();
  const engine::Vec2 v = Velocity(s);
  EXPECT_NEAR(v.Length(), s->speed, 1e-3f);
  EXPECT_GT(v.x, 0.0f);
  EXPECT_GT(v.y, 0.0f);  // towards (3, 2)
  const engine::Vec2 want = (engine::Vec2{3.0f, 2.0f} - s->transform().position()).Normalized();
  EXPECT_NEAR(v.Normalized().x, want.x, 0.05f);
}

TEST_F(Stars, ASeekerWithNothingAheadFliesStraightAndTurnsToANewNearerTarget) {
  Shuriken* s = Throw({1.0f, 1.0f}, true);
  Steps(5);
  EXPECT_NEAR(Velocity(s).x, s->speed, 1e-4f);
  EXPECT_NEAR(Velocity(s).y, 0.0f, 1e-4f);
  const engine::Vec2 p = s->transform().position();
  Probe(11, {p.x + 1.0f, p.y - 1.0f});
  Steps(2);
  EXPECT_LT(Velocity(s).y, -0.5f);
}

TEST_F(Stars, AWallSpendsItOnceAndItDropsBackToTheLeft) {
  Block(3.0f, 3.5f, 2.0f);
  Shuriken* s = Throw({2.0f, 1.0f}, false);
  ASSERT_TRUE(StepUntil([&] { return !s->weaponActive; }, 60));
  EXPECT_EQ(InUse("Shuriken_Meets_Rock"), 1);
  Step();
  EXPECT_LT(Velocity(s).x, 0.0f);
  EXPECT_GT(Velocity(s).y, 0.0f);
  EXPECT_EQ(s->m_rigidbody->gravityScale(), 1.0f);
  s->HitWall();  // a second wall contact does nothing
  EXPECT_EQ(InUse("Shuriken_Meets_Rock"), 1);
  Steps(40);
  EXPECT_LT(Velocity(s).y, 0.0f);  // falling
  // Re-armed by the next throw from the pool.
  s->Fire(false);
  EXPECT_TRUE(s->weaponActive);
  EXPECT_EQ(s->m_rigidbody->gravityScale(), 0.0f);
}

TEST_F(Stars, ASeekerLeavesATrailOfPiecesThatFadeInAFifthOfASecond) {
  Shuriken* s = Throw({1.0f, 1.0f}, true);
  Frame();
  ASSERT_GE(InUse("ShurikenTrail"), 1);
  std::vector<engine::GameObject*> spawned;
  pool->SpawnedObjects(spawned);
  engine::GameObject* piece = nullptr;
  for (engine::GameObject* go : spawned)
    if (go->templateName() == "ShurikenTrail") piece = go;
  ASSERT_NE(piece, nullptr);
  auto* trail = piece->GetComponent<ShurikenTrail>();
  EXPECT_TRUE(trail->animate);
  Frames(6);  // 0.1 s at 60 frames per second
  EXPECT_NEAR(piece->transform().localScale().x, 0.5f, 0.1f);
  Frames(7);
  EXPECT_FALSE(pool->IsSpawned(piece));
  s->HitWall();
  Frames(20);  // spent: no new pieces, and the old ones are gone
  EXPECT_EQ(InUse("ShurikenTrail"), 0);
}

class Meter : public ObjectScene {
 protected:
  void SetUp() override {
    ObjectScene::SetUp();
    engine::GameObject* go = world->CreateGameObject("Meter");
    meter = go->AddComponent<ShurikenMeter>();
  }
  void TearDown() override {
    RunState::tutorialMode = false;
    ObjectScene::TearDown();
  }
  ShurikenMeter* meter = nullptr;
};

TEST_F(Meter, FullMeterHoldsTwiceTheLevelPlusFiveAndSeventeenInTheTutorial) {
  meter->ResetMeter();
  EXPECT_EQ(meter->m_maxFireCount, 2 * PlayerStats::PlayerShurikenLevel() + 5);
  int throws = 0;
  while (meter->Fire()) ++throws;
  EXPECT_EQ(throws, meter->m_maxFireCount);
  RunState::tutorialMode = true;
  meter->ResetMeter();
  EXPECT_EQ(meter->m_maxFireCount, 17);
}

TEST_F(Meter, AChargeOf4Point9WithFiveStarsShowsFourAndAllowsFour) {
  meter->ResetMeter();
  ASSERT_EQ(meter->m_maxFireCount, 5);
  meter->m_currentChargeTime = 4.9f;
  meter->m_isFiring = true;  // keep it from refilling during the frame
  Frame();
  EXPECT_EQ(meter->stars(), 4);
  int throws = 0;
  while (meter->Fire()) ++throws;
  EXPECT_EQ(throws, 4);
}

TEST_F(Meter, HeldFireBlocksTheRefillAndAnEmptyMeterRefillsInFiveSeconds) {
  meter->ResetMeter();
  while (meter->Fire()) {
  }
  const float empty = meter->m_currentChargeTime;
  Run(2.0f);  // the fire input is still held
  EXPECT_EQ(meter->m_currentChargeTime, empty);
  meter->StopFiring();
  Run(1.1f);
  EXPECT_EQ(meter->stars(), 1);  // one star a second with five stars
  Run(4.0f);
  EXPECT_EQ(meter->m_currentChargeTime, ShurikenMeter::m_fullChargeTime);
  EXPECT_EQ(meter->stars(), 5);
}

}  // namespace
}  // namespace objtest

// Cannon timing, the pause zone, triggering twice, the flying cannon's drops, and what a ball
// does to the colliders it meets.
#include <gtest/gtest.h>

#include "objects/Cannon.h"
#include "objects/CannonBall.h"
#include "objects/CannonFlying.h"
#include "objects/ObjectScene.h"

namespace objtest {
namespace {

class CannonTiming : public ObjectScene {
 protected:
  void SetUp() override {
    ObjectScene::SetUp();
    cannon = Place("Cannon", {kX, 0.0f});
    ASSERT_NE(cannon, nullptr);
  }
  /// Far enough from the camera that no ball reaches the collector behind the view.
  static constexpr float kX = 30.0f;
  /// Balls fired so far (each stays in play, flying left over open floor).
  int Balls() const { return InUse("CannonBall"); }
  engine::GameObject* cannon = nullptr;
};

TEST_F(CannonTiming, FiresAFuseAfterTheTriggerThenEveryFuseAndDelay) {
  EXPECT_EQ(Balls(), 0);
  // The ninja's body enters the start trigger (3 wide) but not the pause zone in front.
  Probe(13, {kX + 1.2f, 0.2f});
  Run(0.9f);
  EXPECT_EQ(Balls(), 0);
  Run(0.2f);  // 1.1 s: the fuse has burnt
  EXPECT_EQ(Balls(), 1);
  Run(3.8f);  // 4.9 s
  EXPECT_EQ(Balls(), 1);
  Run(0.2f);  // 5.1 s
  EXPECT_EQ(Balls(), 2);
  Run(4.2f);  // 9.3 s (each wait resumes at the first frame past its time)
  EXPECT_EQ(Balls(), 3);
}

TEST_F(CannonTiming, TriggeringAgainDoesNotStartASecondRoutine) {
  engine::GameObject* body = Probe(13, {kX + 1.2f, 0.2f});
  Run(0.5f);
  body->transform().SetPosition({kX + 15.0f, 0.2f});  // out
  Run(0.3f);
  body->transform().SetPosition({kX + 1.2f, 0.2f});  // in again
  Run(0.4f);                                         // 1.2 s since the first contact
  EXPECT_EQ(Balls(), 1);
  Run(3.7f);  // 4.9 s
  EXPECT_EQ(Balls(), 1);
  EXPECT_TRUE(cannon->GetComponent<Cannon>()->firing());
}

TEST_F(CannonTiming, HoldsFireInThePauseZoneAndResumesWithinADelayAfterLeaving) {
  engine::GameObject* body = Probe(13, {kX - 0.45f, 0.2f});  // in front of the muzzle
  Run(10.0f);
  EXPECT_TRUE(cannon->GetComponent<Cannon>()->pauseFiring);
  EXPECT_EQ(Balls(), 0);
  body->transform().SetPosition({kX + 1.2f, 0.2f});
  Run(0.1f);
  EXPECT_FALSE(cannon->GetComponent<Cannon>()->pauseFiring);
  // At most fireDelay until the next check, then the fuse.
  Run(3.0f + 1.0f + 0.1f);
  EXPECT_EQ(Balls(), 1);
}

TEST_F(CannonTiming, APauseDuringTheFuseCancelsThatShot) {
  engine::GameObject* body = Probe(13, {kX + 1.2f, 0.2f});
  Run(0.5f);  // the fuse is burning
  body->transform().SetPosition({kX - 0.45f, 0.2f});
  Run(0.7f);  // the fuse ends while paused
  EXPECT_EQ(Balls(), 0);
  body->transform().SetPosition({kX + 1.2f, 0.2f});
  Run(3.0f);  // the delay after the cancelled shot
  Run(1.2f);  // then a new fuse
  EXPECT_EQ(Balls(), 1);
}

TEST_F(CannonTiming, ARecycledCannonStartsIdle) {
  engine::GameObject* body = Probe(13, {kX + 1.2f, 0.2f});
  Run(0.2f);
  ASSERT_TRUE(cannon->GetComponent<Cannon>()->firing());
  body->transform().SetPosition({kX + 15.0f, 0.2f});
  LevelItem::Despawn(cannon->GetComponent<LevelItem>());
  engine::GameObject* again = Place("Cannon", {kX, 0.0f});
  ASSERT_EQ(again, cannon);  // the pool hands the same instance back
  EXPECT_FALSE(cannon->GetComponent<Cannon>()->firing());
  Run(2.0f);
  EXPECT_EQ(Balls(), 0);
}

TEST_F(ObjectScene, TheFlyingCannonMovesAndDropsABallEveryDelay) {
  engine::GameObject* flying = Place("CannonFlying", {5.0f, 1.6f});
  auto* c = flying->GetComponent<CannonFlying>();
  Probe(13, {5.0f, 0.9f});
  Run(0.1f);
  EXPECT_TRUE(c->TweenRunning());
  Run(c->fireDelay - 0.2f);
  EXPECT_EQ(InUse("CannonBall"), 0);
  Run(0.2f);
  ASSERT_EQ(InUse("CannonBall") + InUse("BlueExplosionEffect"), 1);
  // The ball falls and explodes on the floor.
  Run(1.5f);
  EXPECT_EQ(InUse("CannonBall"), 0);
  EXPECT_EQ(InUse("BlueExplosionEffect"), 1);
}

TEST_F(ObjectScene, ABallFliesThroughADamageTriggerWithoutADamageBox) {
  engine::GameObject* ball = pool->Spawn("CannonBall", {3.0f, 0.2f});
  ball->GetComponent<CannonBall>()->FireCannonBall(false);
  Probe(14, {2.5f, 0.2f});
  Run(1.0f);
  EXPECT_TRUE(Live(ball));
  EXPECT_LT(ball->transform().position().x, 2.0f);
  EXPECT_EQ(InUse("BlueExplosionEffect"), 0);
}

TEST_F(ObjectScene, ABallHurtsTheNinjaAndExplodesEvenDuringItsKnockBack) {
  DropNinja(0.0f);
  PlayerMissionData::SetHealth(3);
  const float x = ninja->transform().position().x;
  engine::GameObject* first = pool->Spawn("CannonBall", {x + 0.6f, 0.12f});
  engine::GameObject* second = pool->Spawn("CannonBall", {x + 0.9f, 0.12f});
  first->GetComponent<CannonBall>()->FireCannonBall(false);
  second->GetComponent<CannonBall>()->FireCannonBall(false);
  ASSERT_TRUE(StepUntil([&] { return !Live(first); }, 60));
  EXPECT_EQ(PlayerMissionData::Health(), 2);
  ASSERT_TRUE(StepUntil([&] { return !Live(second); }, 120));
  EXPECT_EQ(PlayerMissionData::Health(), 1);
  EXPECT_EQ(InUse("BlueExplosionEffect"), 2);
}

}  // namespace
}  // namespace objtest

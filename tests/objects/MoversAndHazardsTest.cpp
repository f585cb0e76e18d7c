// One-way and ping-pong movers, the moving lantern (magnet before seeker, spent shurikens) and the
// spikes' damage.
#include <gtest/gtest.h>

#include "objects/MovingLantern.h"
#include "objects/MovingObject.h"
#include "objects/ObjectScene.h"
#include "player/Shuriken.h"

namespace objtest {
namespace {

class Movers : public ObjectScene {
 protected:
  /// A platform rising 1 unit over 1.5 s, one way or there and back once.
  MovingObject* Platform(float x, bool pingPong) {
    engine::GameObject* go = Place("MovingWoodPlatform", {x, 0.5f});
    auto* m = go->GetComponent<MovingObject>();
    m->pingPongLoop = pingPong;
    return m;
  }
  float Y(const MovingObject* m) const { return m->transform().position().y; }
};

TEST_F(Movers, AOneWayMoverStaysAtItsEndUntilPlacedAgain) {
  MovingObject* m = Platform(3.0f, false);
  engine::GameObject* body = Probe(13, {3.0f, 0.9f});
  Run(0.1f);
  EXPECT_TRUE(m->TweenRunning());
  Run(2.0f);
  EXPECT_FALSE(m->TweenRunning());
  EXPECT_NEAR(Y(m), 1.5f, 1e-3f);
  // Touching it again does nothing: it has moved since its placement.
  body->transform().SetPosition({10.0f, 0.2f});
  Run(0.1f);
  body->transform().SetPosition({3.0f, 1.9f});
  Run(2.0f);
  EXPECT_NEAR(Y(m), 1.5f, 1e-3f);
  EXPECT_FALSE(m->TweenRunning());
  // Placed again it is still and can move once more.
  body->transform().SetPosition({10.0f, 0.2f});
  LevelItem::Despawn(m);
  MovingObject* again = Platform(20.0f, false);
  ASSERT_EQ(again, m);
  Run(0.5f);
  EXPECT_NEAR(Y(again), 0.5f, 1e-3f);
  again->StartMovement();
  Run(2.0f);
  EXPECT_NEAR(Y(again), 1.5f, 1e-3f);
}

TEST_F(Movers, APingPongMoverGoesAndComesBackAndCanBeStartedAgain) {
  MovingObject* m = Platform(3.0f, true);
  engine::GameObject* body = Probe(13, {3.0f, 0.9f});
  Run(0.8f);
  EXPECT_GT(Y(m), 0.9f);
  // A touch while the tween runs changes nothing.
  body->transform().SetPosition({10.0f, 0.2f});
  Run(0.1f);
  body->transform().SetPosition({3.0f, Y(m) + 0.3f});
  Run(2.4f);
  EXPECT_FALSE(m->TweenRunning());
  EXPECT_NEAR(Y(m), 0.5f, 1e-3f);  // back where it started after 3 s
  // Once the tween has ended a new contact restarts it.
  body->transform().SetPosition({10.0f, 0.2f});
  Run(0.1f);
  body->transform().SetPosition({3.0f, 0.9f});
  Run(0.2f);
  EXPECT_TRUE(m->TweenRunning());
}

TEST_F(Movers, RemovalStopsTheTween) {
  MovingObject* m = Platform(3.0f, true);
  Probe(13, {3.0f, 0.9f});
  Run(0.5f);
  ASSERT_TRUE(m->TweenRunning());
  LevelItem::Despawn(m);
  EXPECT_FALSE(m->TweenRunning());
}

class Lanterns : public ObjectScene {
 protected:
  void SetUp() override {
    ObjectScene::SetUp();
    // A level manager whose "ninja" has travelled far: every power-up is due.
    engine::GameObject* level = world->CreateGameObject("Level");
    manager = level->AddComponent<LevelManager>();
    runner = Probe(0, {100000.0f, 50.0f});
    manager->ninjaObject = runner->id();
  }
  void TearDown() override {
    LevelManager::instance = nullptr;
    ObjectScene::TearDown();
  }
  /// A lantern popped by an active shuriken.
  engine::GameObject* Pop(float x) {
    engine::GameObject* lantern = Place("MovingLantern", {x, 0.6f});
    engine::GameObject* star = pool->Spawn("Shuriken", {x - 0.5f, 0.6f});
    star->GetComponent<Shuriken>()->Fire(false);
    Run(0.3f);
    EXPECT_FALSE(Live(lantern));
    EXPECT_FALSE(Live(star));  // used up
    return lantern;
  }
  LevelManager* manager = nullptr;
  engine::GameObject* runner = nullptr;
};

TEST_F(Lanterns, ThrowOutTheMagnetBeforeTheSeekerThenPlainDebris) {
  Pop(3.0f);
  EXPECT_EQ(InUse("MagnetPickup"), 1);
  EXPECT_EQ(InUse("SeekerPickup"), 0);
  Pop(5.0f);
  EXPECT_EQ(InUse("MagnetPickup"), 1);
  EXPECT_EQ(InUse("SeekerPickup"), 1);
  Pop(7.0f);
  EXPECT_EQ(InUse("MagnetPickup"), 1);
  EXPECT_EQ(InUse("SeekerPickup"), 1);
  EXPECT_EQ(InUse("LanternBreak"), 1);
  EXPECT_EQ(InUse("LanternPopEffect"), 3);
}

TEST_F(Lanterns, AreNeverPoppedBySpentShurikensNorBySlides) {
  engine::GameObject* lantern = Place("MovingLantern", {3.0f, 0.6f});
  engine::GameObject* star = pool->Spawn("Shuriken", {3.0f, 0.6f});
  auto* s = star->GetComponent<Shuriken>();
  s->Fire(false);
  s->HitWall();
  Probe(14, {3.0f, 0.6f});
  Run(0.3f);
  EXPECT_TRUE(Live(lantern));
  EXPECT_EQ(InUse("LanternPopEffect"), 0);
}

TEST_F(ObjectScene, SpikesCostAHeartForEveryContactThatBegins) {
  DropNinja(0.0f);
  PlayerMissionData::SetHealth(3);
  Place("Spike", {ninja->transform().position().x + 0.8f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return PlayerMissionData::Health() < 3; }, 60));
  EXPECT_EQ(PlayerMissionData::Health(), 2);
  Steps(5);  // still touching: no further heart
  EXPECT_EQ(PlayerMissionData::Health(), 2);
}

}  // namespace
}  // namespace objtest

// Pick-ups collected by the ninja's damage trigger: a coin adds one gold, the magnet and the
// seeker start their power-ups; each leaves its collect effect and goes back to the pool.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "objects/ObjectScene.h"

namespace objtest {
namespace {

TEST_F(ObjectScene, TheNinjaCollectsCoinsAndPowerUpsItRunsInto) {
  DropNinja(0.0f);
  PlayerMissionData::ResetGoldCount();
  const float x = ninja->transform().position().x;
  engine::GameObject* coin = Place("GoldPickup", {x + 0.6f, 0.07f});
  engine::GameObject* magnet = Place("MagnetPickup", {x + 1.2f, 0.1f});
  engine::GameObject* seeker = Place("SeekerPickup", {x + 1.8f, 0.1f});
  Steps(50);
  EXPECT_EQ(PlayerMissionData::Gold(), 1);
  EXPECT_FALSE(Live(coin));
  EXPECT_FALSE(Live(magnet));
  EXPECT_FALSE(Live(seeker));
  EXPECT_TRUE(Ninja::coinMagnetOn);
  EXPECT_TRUE(Ninja::heatSeekingOn);
  EXPECT_EQ(InUse("GoldCollectEffect"), 1);
  EXPECT_EQ(InUse("MagnetCollectEffect"), 1);
  EXPECT_EQ(InUse("PowerupCollectEffect"), 1);
}

TEST_F(ObjectScene, APickUpFallsAndBouncesButOnlyTheDamageTriggerTakesIt) {
  engine::GameObject* coin = Place("GoldPickup", {3.0f, 1.0f});
  Probe(13, {3.0f, 0.3f});  // the ninja's body does not collect
  Run(1.5f);
  EXPECT_TRUE(Live(coin));
  EXPECT_NEAR(coin->transform().position().y, 0.06f, 0.02f);  // resting on the floor
  const float mass = coin->GetComponent<engine::Rigidbody2D>()->mass();
  EXPECT_GE(mass, 0.5f);
  EXPECT_LE(mass, 3.0f);
}

}  // namespace
}  // namespace objtest

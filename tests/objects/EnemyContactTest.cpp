// The enemies' contact table, one row per enemy and contact, played headless with the real ninja
// (slide, dive attack, stomp, plain touch, waking) and real shurikens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "level/RunState.h"
#include "objects/FlyingEnemy.h"
#include "objects/GoombaEnemy.h"
#include "objects/ObjectScene.h"
#include "player/Shuriken.h"

namespace objtest {
namespace {

enum class Contact { Shuriken, SpentShuriken, Slide, DiveAttack, Stomp, Touch };

struct Row {
  const char* enemy;
  float y;       // where the enemy is placed (its origin)
  float hitTop;  // top of its hit box above its origin
  Contact contact;
  bool survives;
  int kills;
  int heartsLost;
  bool ninjaBounces;
  int coins;   // gold pick-ups thrown out by the death (each burst plays once)
  int debris;  // debris pieces thrown out by the death
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  static const char* names[] = {"shuriken", "spent shuriken", "slide", "dive attack", "stomp", "touch"};
  return os << r.enemy << " / " << names[static_cast<int>(r.contact)];
}

class EnemyContact : public ObjectScene, public ::testing::WithParamInterface<Row> {
 protected:
  /// How long the ninja's feet take to come down to `height` from where they are now, under
  /// the body's gravity.
  float FallTime(float height) const {
    const float g = 9.81f * ninja->body()->gravityScale();
    const float vy = ninja->body()->velocity().y;
    const float drop = ninja->transform().position().y - height;
    return (vy + std::sqrt(vy * vy + 2.0f * g * std::max(drop, 0.0f))) / g;
  }
};

TEST_P(EnemyContact, FollowsTheContactTable) {
  const Row& row = GetParam();
  DropNinja(0.0f);
  PlayerMissionData::SetHealth(3);
  const int hearts = PlayerMissionData::Health();
  engine::GameObject* enemy = nullptr;
  bool bounced = false;
  auto watch = [&] { bounced = bounced || ninja->state() == NinjaState::EnemyKillJump; };

  switch (row.contact) {
    case Contact::Shuriken: {
      enemy = Place(row.enemy, {ninja->transform().position().x + 2.0f, row.y});
      engine::GameObject* star = pool->Spawn("Shuriken", enemy->transform().position() + engine::Vec2{-0.8f, 0.15f});
      star->GetComponent<Shuriken>()->Fire(false);
      Run(0.5f);
      break;
    }
    case Contact::SpentShuriken: {
      enemy = Place(row.enemy, {ninja->transform().position().x + 2.5f, row.y});
      engine::GameObject* star = pool->Spawn("Shuriken", enemy->transform().position() + engine::Vec2{0.0f, 0.12f});
      auto* s = star->GetComponent<Shuriken>();
      s->Fire(false);
      s->HitWall();
      ASSERT_FALSE(s->weaponActive);
      Run(0.1f);
      break;
    }
    case Contact::Slide: {
      const float x = ninja->transform().position().x + 1.0f;
      enemy = Place(row.enemy, {x, row.y});
      ASSERT_TRUE(StepUntil([&] { return ninja->transform().position().x > x - 0.45f; }));
      Step([] { Key("Down", true); });
      for (int i = 0; i < 20; ++i) Step(), watch();
      Step([] { Key("Down", false); });
      break;
    }
    case Contact::DiveAttack:
    case Contact::Stomp: {
      PressKey("Up");
      ASSERT_TRUE(StepUntil([&] { return ninja->body()->velocity().y < 0.0f; }));
      if (row.contact == Contact::DiveAttack) {
        Step([] { Key("Down", true); });
        Step();
        ASSERT_EQ(ninja->state(), NinjaState::QuickDown);
      }
      // The ninja's damage trigger meets the hit box's top where its feet will be then; a
      // walker that the ninja's body wakes meanwhile walks towards it.
      const float t = FallTime(row.y + row.hitTop);
      float x = ninja->transform().position().x + ninja->body()->velocity().x * t;
      if (std::string(row.enemy) == "GoombaEnemy") x += 0.6f * t;
      enemy = Place(row.enemy, {x, row.y});
      for (int i = 0; i < 40; ++i) Step(), watch();
      Step([] { Key("Down", false); });
      break;
    }
    case Contact::Touch:
      enemy = Place(row.enemy, {ninja->transform().position().x + 1.0f, row.y});
      for (int i = 0; i < 40; ++i) Step(), watch();
      break;
  }
  EXPECT_EQ(Live(enemy), row.survives);
  EXPECT_EQ(RunState::SoldiersKilled(), row.kills);
  EXPECT_EQ(hearts - PlayerMissionData::Health(), row.heartsLost);
  EXPECT_EQ(bounced, row.ninjaBounces);
  EXPECT_EQ(PeakInUse("GoldPickup"), row.coins);
  EXPECT_EQ(PeakInUse("Debris_"), row.debris);
}

// The walking enemy stands on the floor (hit box 0 to 0.34), the flying one hangs at 0.3 (hit box
// 0.16 to 0.44), the dummy stands on the floor (0 to 0.38).
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyContact,
    ::testing::Values(Row{"GoombaEnemy", 0.0f, 0.34f, Contact::Shuriken, false, 1, 0, false, 3, 8},
                      Row{"GoombaEnemy", 0.0f, 0.34f, Contact::SpentShuriken, true, 0, 0, false, 0, 0},
                      Row{"GoombaEnemy", 0.0f, 0.34f, Contact::Slide, false, 1, 0, false, 3, 8},
                      Row{"GoombaEnemy", 0.0f, 0.34f, Contact::DiveAttack, false, 1, 0, true, 3, 8},
                      Row{"GoombaEnemy", 0.0f, 0.34f, Contact::Stomp, true, 0, 0, true, 0, 0},
                      Row{"GoombaEnemy", 0.0f, 0.34f, Contact::Touch, true, 0, 1, false, 0, 0},
                      Row{"FlyingEnemy", 0.3f, 0.14f, Contact::Shuriken, false, 1, 0, false, 3, 8},
                      Row{"FlyingEnemy", 0.3f, 0.14f, Contact::SpentShuriken, true, 0, 0, false, 0, 0},
                      Row{"FlyingEnemy", 0.3f, 0.14f, Contact::Slide, false, 1, 0, false, 3, 8},
                      Row{"FlyingEnemy", 0.3f, 0.14f, Contact::DiveAttack, false, 1, 0, true, 3, 8},
                      Row{"FlyingEnemy", 0.3f, 0.14f, Contact::Stomp, true, 0, 0, true, 0, 0},
                      Row{"FlyingEnemy", 0.3f, 0.14f, Contact::Touch, true, 0, 1, false, 0, 0},
                      Row{"TestEnemy", 0.0f, 0.38f, Contact::Shuriken, true, 0, 0, false, 0, 0},
                      Row{"TestEnemy", 0.0f, 0.38f, Contact::SpentShuriken, true, 0, 0, false, 0, 0},
                      Row{"TestEnemy", 0.0f, 0.38f, Contact::Slide, false, 0, 0, false, 0, 8},
                      Row{"TestEnemy", 0.0f, 0.38f, Contact::DiveAttack, true, 0, 1, false, 0, 0},
                      Row{"TestEnemy", 0.0f, 0.38f, Contact::Stomp, true, 0, 1, false, 0, 0},
                      Row{"TestEnemy", 0.0f, 0.38f, Contact::Touch, true, 0, 1, false, 0, 0}));

TEST_F(ObjectScene, AShurikenGlancesOffTheDummyAsOffAWall) {
  engine::GameObject* dummy = Place("TestEnemy", {3.0f, 0.0f});
  engine::GameObject* star = pool->Spawn("Shuriken", {2.2f, 0.15f});
  auto* s = star->GetComponent<Shuriken>();
  s->Fire(false);
  Run(0.5f);
  EXPECT_TRUE(Live(dummy));
  EXPECT_TRUE(Live(star));
  EXPECT_FALSE(s->weaponActive);
  EXPECT_LT(star->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f);
}

// The low beam blocks at head height: a shuriken glances off it, and a ninja running into it
// standing loses a heart and stays on its near side.
TEST_F(ObjectScene, TheLowBeamTurnsShurikensAndHurtsAStandingNinja) {
  DropNinja(0.0f);
  PlayerMissionData::SetHealth(3);
  engine::GameObject* beam = Place("LowBeam", {ninja->transform().position().x + 6.0f, 0.0f});
  engine::GameObject* star = pool->Spawn("Shuriken", beam->transform().position() + engine::Vec2{-0.8f, 0.22f});
  auto* s = star->GetComponent<Shuriken>();
  s->Fire(false);
  Run(0.3f);
  EXPECT_FALSE(s->weaponActive);
  EXPECT_LT(star->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f);
  EXPECT_EQ(PlayerMissionData::Health(), 3) << "the shuriken hurt nobody";

  ASSERT_TRUE(StepUntil([&] { return PlayerMissionData::Health() < 3; }));
  EXPECT_EQ(PlayerMissionData::Health(), 2);
  EXPECT_LT(ninja->transform().position().x, beam->transform().position().x);
}

TEST_F(ObjectScene, ASlideTakesTheNinjaUnderTheLowBeamUnhurt) {
  DropNinja(0.0f);
  PlayerMissionData::SetHealth(3);
  const float x = ninja->transform().position().x + 1.0f;
  Place("LowBeam", {x, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return ninja->transform().position().x > x - 0.45f; }));
  Step([] { Key("Down", true); });
  ASSERT_TRUE(StepUntil([&] { return ninja->transform().position().x > x + 1.2f; }));
  Step([] { Key("Down", false); });
  EXPECT_EQ(PlayerMissionData::Health(), 3);
}

TEST_F(ObjectScene, TheNinjasBodyWakesTheEnemiesAndASleepingWalkerStaysPut) {
  engine::GameObject* walker = Place("GoombaEnemy", {4.0f, 0.0f});
  engine::GameObject* still = Place("GoombaEnemy", {-6.0f, 0.0f});
  still->GetComponent<GoombaEnemy>()->moveDir = EnemyMoveDirection::None;
  engine::GameObject* flyer = Place("FlyingEnemy", {6.0f, 0.6f});
  engine::GameObject* body = Probe(13, {-10.0f, 0.2f});
  Run(0.5f);
  EXPECT_FALSE(walker->GetComponent<GoombaEnemy>()->canMove);
  EXPECT_NEAR(walker->transform().position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(flyer->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f, 1e-4f);

  // The body reaches the start triggers (3 units wide): the walker walks left at its speed, the
  // flyer flies at its move speed, the enemy without a direction never moves.
  body->transform().SetPosition({-6.0f, 0.2f});
  Run(0.1f);
  body->transform().SetPosition({5.0f, 0.2f});
  Run(0.5f);
  auto* g = walker->GetComponent<GoombaEnemy>();
  EXPECT_TRUE(g->canMove);
  EXPECT_NEAR(walker->GetComponent<engine::Rigidbody2D>()->velocity().x, -g->speed, 1e-3f);
  EXPECT_TRUE(still->GetComponent<GoombaEnemy>()->canMove);
  EXPECT_NEAR(still->transform().position().x, -6.0f, 1e-3f);
  EXPECT_NEAR(flyer->GetComponent<engine::Rigidbody2D>()->velocity().x, flyer->GetComponent<FlyingEnemy>()->moveSpeed,
              1e-4f);
}

TEST_F(ObjectScene, AWalkerWedgedBetweenWallsTurnsOncePerSecond) {
  // A gap a little wider than the walker: whichever way it faces, its turn trigger touches a wall.
  Block(2.3f, 2.62f, 1.0f);
  Block(2.98f, 3.3f, 1.0f);
  engine::GameObject* walker = Place("GoombaEnemy", {2.8f, 0.0f});
  auto* g = walker->GetComponent<GoombaEnemy>();
  g->canMove = true;
  int turns = 0;
  EnemyMoveDirection last = g->moveDir;
  for (int i = 0; i < 125; ++i) {  // 2.5 s
    Step();
    if (g->moveDir != last) ++turns, last = g->moveDir;
  }
  EXPECT_EQ(turns, 3);
}

TEST_F(ObjectScene, ASectionPlacesAWalkerFacingItsDirectionWithItsTriggerWidth) {
  engine::GameObject* walker = Place("GoombaEnemy", {1.0f, 0.0f});
  auto* g = walker->GetComponent<GoombaEnemy>();
  g->moveDir = EnemyMoveDirection::Right;
  g->SetRotation();
  EXPECT_TRUE(walker->transform().localMirror());
  g->SwitchDirection();
  EXPECT_EQ(g->moveDir, EnemyMoveDirection::Left);
  g->moveDir = EnemyMoveDirection::None;
  g->SwitchDirection();
  EXPECT_EQ(g->moveDir, EnemyMoveDirection::None);
}

}  // namespace
}  // namespace objtest

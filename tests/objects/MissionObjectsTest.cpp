// Bridges broken only by a dive attack, shrines counted in an unbroken row, a scroll counted
// once, and breakable scenery under shurikens and slides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "level/RunState.h"
#include "objects/BreakableBridge.h"
#include "objects/ObjectScene.h"
#include "objects/Shrine.h"
#include "player/Shuriken.h"

namespace objtest {
namespace {

class Bridge : public ObjectScene {
 protected:
  /// A bridge high enough over the floor that the running ninja passes under it.
  static constexpr float kHeight = 0.45f;
  /// The deck the ninja runs on stands this far above the bridge's origin (a section sets a
  /// bridge 0.04 below the ground line, flush with the ground beside it).
  static constexpr float kDeck = 0.04f;
  BreakableBridge* PlaceBridge(float x) {
    engine::GameObject* go = Place("BreakableBridge", {x, kHeight});
    return go ? go->GetComponent<BreakableBridge>() : nullptr;
  }
  /// The ninja jumps, dives from the top of its jump, and meets a bridge placed `height` up,
  /// just ahead of where it comes down.
  BreakableBridge* DiveOnto(float height) {
    DropNinja(0.0f);
    PressKey("Up");
    EXPECT_TRUE(StepUntil([&] { return ninja->body()->velocity().y < 0.0f; }));
    Step([] { Key("Down", true); });
    Step();
    EXPECT_EQ(ninja->state(), NinjaState::QuickDown);
    engine::GameObject* go = Place("BreakableBridge", {ninja->transform().position().x + 0.3f, height});
    Steps(30);
    Step([] { Key("Down", false); });
    return go->GetComponent<BreakableBridge>();
  }
};

TEST_F(Bridge, ADiveAttackBreaksItOnceAndTheNinjaDropsThrough) {
  BreakableBridge* bridge = DiveOnto(0.3f);
  EXPECT_EQ(RunState::CrushedBridges(), 1);
  EXPECT_TRUE(bridge->broken());
  EXPECT_LT(ninja->transform().position().y, 0.1f);  // through the bridge, down on the floor
  for (engine::Rigidbody2D* plank : bridge->bridgePieces) EXPECT_FALSE(plank->isKinematic());
  Steps(60);
  EXPECT_EQ(RunState::CrushedBridges(), 1);
}

// The ground probe reaches a little below the feet, so at some heights the ninja sees its dive
// land one step before its body meets the deck: the dive still breaks the bridge.
TEST_F(Bridge, ADiveAttackBreaksItAtEveryHeightItLandsFrom) {
  for (int i = 0; i <= 24; ++i) {
    const float height = 0.3f - 0.0125f * static_cast<float>(i);
    SCOPED_TRACE(height);
    BreakableBridge* bridge = DiveOnto(height);
    EXPECT_TRUE(bridge->broken());
    LevelItem::Despawn(bridge);
    Steps(5);
  }
}

TEST_F(Bridge, ADiveOfAtMostTheMinimumDiveTimeLandsOnIt) {
  // From the top of the jump the dive reaches 0.45 within its first 0.02 s.
  BreakableBridge* bridge = DiveOnto(kHeight);
  EXPECT_EQ(RunState::CrushedBridges(), 0);
  EXPECT_FALSE(bridge->broken());
}

TEST_F(Bridge, LandingAndRunningOnItLeaveItWhole) {
  BreakableBridge* bridge = PlaceBridge(1.5f);
  DropNinja(0.8f);  // drops in from above the view onto the bridge
  EXPECT_NEAR(ninja->transform().position().y, kHeight + kDeck, 0.02f);
  Steps(40);
  EXPECT_EQ(RunState::CrushedBridges(), 0);
  EXPECT_FALSE(bridge->broken());
}

TEST_F(Bridge, PlacingItAgainMakesItWhole) {
  BreakableBridge* bridge = PlaceBridge(4.0f);
  const engine::Vec2 start = bridge->bridgePieces[2]->transform().localPosition();
  bridge->BreakBridge();
  Steps(30);
  ASSERT_NE(bridge->bridgePieces[2]->transform().localPosition().y, start.y);
  LevelItem::Despawn(bridge);
  BreakableBridge* again = PlaceBridge(8.0f);
  ASSERT_EQ(again, bridge);
  EXPECT_FALSE(again->broken());
  for (size_t i = 0; i < again->bridgePieces.size(); ++i) {
    EXPECT_TRUE(again->bridgePieces[i]->isKinematic());
    EXPECT_NEAR(again->bridgePieces[i]->transform().localPosition().x, again->bridgePiecesStartPos[i].x, 1e-5f);
    EXPECT_NEAR(again->bridgePieces[i]->transform().localPosition().y, again->bridgePiecesStartPos[i].y, 1e-5f);
  }
  Steps(30);
  EXPECT_NEAR(again->bridgePieces[2]->transform().localPosition().y, start.y, 1e-4f);
}

TEST_F(ObjectScene, ShrinesCountInAnUnbrokenRow) {
  std::vector<Shrine*> shrines;
  for (float x : {2.0f, 4.0f, 6.0f, 8.0f}) shrines.push_back(Place("Shrine", {x, 0.0f})->GetComponent<Shrine>());
  engine::GameObject* body = Probe(13, {0.0f, 0.2f});
  int best = 0;
  std::vector<int> after;
  for (float x = 0.0f; x < 10.0f; x += 0.05f) {
    // Through the gates, except over the third shrine.
    const bool over = x > 5.3f && x < 6.8f;
    body->transform().SetPosition({x, over ? 1.5f : 0.2f});
    Step();
    best = std::max(best, RunState::Shrines());
    if (std::fabs(x - 3.0f) < 0.02f || std::fabs(x - 7.0f) < 0.02f) after.push_back(RunState::Shrines());
  }
  EXPECT_EQ(best, 2);
  EXPECT_EQ(after, (std::vector<int>{1, 0}));
  EXPECT_EQ(RunState::Shrines(), 1);
  EXPECT_TRUE(shrines[0]->entered);
  EXPECT_FALSE(shrines[2]->entered);

  // A shrine placed again can be entered again.
  LevelItem::Despawn(shrines[0]);
  Shrine* again = Place("Shrine", {12.0f, 0.0f})->GetComponent<Shrine>();
  EXPECT_FALSE(again->entered);
}

TEST_F(ObjectScene, AShrineBlinksThreeTimesInSixTenthsOfASecond) {
  Shrine* shrine = Place("Shrine", {2.0f, 0.0f})->GetComponent<Shrine>();
  shrine->EnteredGate();
  int changes = 0;
  const engine::Sprite* last = shrine->frontSprite->sprite();
  for (int i = 0; i < 40; ++i) {
    Step();
    if (shrine->frontSprite->sprite() != last) ++changes, last = shrine->frontSprite->sprite();
  }
  EXPECT_TRUE(shrine->entered);
  EXPECT_EQ(RunState::Shrines(), 0);  // entering the gate this way counts nothing
  EXPECT_EQ(changes, 5);              // lit at once, then five changes: normal, lit, normal, lit, normal
  EXPECT_EQ(shrine->frontSprite->sprite(), engine::Sprites::Get(shrine->normalFrontSprite));
}

TEST_F(ObjectScene, AScrollIsCountedOnceThoughItStaysForFiveFrames) {
  engine::GameObject* scroll = Place("Scroll", {3.0f, 0.3f});
  engine::GameObject* trigger = Probe(14, {3.0f, 0.3f});
  Step();
  EXPECT_EQ(RunState::Scrolls(), 1);
  for (int i = 0; i < 3; ++i) {  // out and in again while the scroll is still there
    trigger->transform().SetPosition({i % 2 ? 3.0f : 8.0f, 0.3f});
    Step();
  }
  EXPECT_EQ(RunState::Scrolls(), 1);
  Steps(3);
  EXPECT_FALSE(Live(scroll));
  EXPECT_EQ(InUse("ScrollSparkle"), 5);
}

TEST_F(ObjectScene, AShurikenBreaksCratesInARowAndFliesOn) {
  engine::GameObject* a = Place("Crate", {3.0f, 0.0f});
  engine::GameObject* b = Place("Crate", {3.6f, 0.0f});
  engine::GameObject* pot = Place("Pot", {4.4f, 0.0f});  // shurikens cannot break it
  engine::GameObject* star = pool->Spawn("Shuriken", {2.0f, 0.15f});
  auto* s = star->GetComponent<Shuriken>();
  s->Fire(false);
  Run(1.0f);
  EXPECT_FALSE(Live(a));
  EXPECT_FALSE(Live(b));
  EXPECT_TRUE(Live(pot));
  EXPECT_TRUE(Live(star));
  EXPECT_TRUE(s->weaponActive);
  EXPECT_GT(star->transform().position().x, 5.0f);
  EXPECT_EQ(InUse("CrateBreak"), 2);
}

TEST_F(ObjectScene, AThrowFromRightAgainstAnObjectDoesWhatAThrowFromAfarDoes) {
  // Pressed against an object's body, the ninja's star leaves the hand already inside the
  // object's trigger; from afar it flies into it. A crate and a barrel break either way, a pot
  // never does. The cases follow each other along one run.
  const struct {
    const char* name;
    bool breaks;
  } objects[] = {{"Crate", true}, {"Barrel", true}, {"Pot", false}};
  DropNinja(0.0f);
  for (const auto& o : objects)
    for (const bool pointBlank : {true, false}) {
      SCOPED_TRACE(std::string(o.name) + (pointBlank ? " point-blank" : " from afar"));
      ASSERT_TRUE(StepUntil([&] { return ninja->body()->velocity().x >= ninja->m_MaxSpeed - 1e-3f; }, 200));
      const float x = ninja->transform().position().x + (pointBlank ? 0.8f : 1.5f);
      engine::GameObject* target = Place(o.name, {x, 0.0f});
      // Point-blank: stopped against its body, or (where the ninja hops onto it) with the hand,
      // 0.12 ahead of the ninja, already at its near edge.
      if (pointBlank) {
        ASSERT_TRUE(StepUntil(
            [&] { return ninja->transform().position().x > x - 0.2f || ninja->body()->velocity().x < 0.05f; }, 120));
        ASSERT_LT(ninja->transform().position().x, x - 0.1f) << "ran into it";
      }
      ASSERT_TRUE(Live(target));
      const int starsBefore = InUse("Shuriken");
      PressKey("Right");
      ASSERT_EQ(InUse("Shuriken"), starsBefore + 1) << "no star thrown";
      Run(0.5f);
      EXPECT_EQ(!Live(target), o.breaks);
      // Nothing of this case reaches the next one: the object and the star (which flies on).
      if (Live(target)) pool->Despawn(target);
      std::vector<Shuriken*> stars;
      world->FindObjectsOfType(stars);
      for (Shuriken* star : stars) pool->Despawn(&star->gameObject());
    }
}

TEST_F(ObjectScene, ALanternUsesUpEvenASpentShuriken) {
  engine::GameObject* lantern = Place("Lantern", {3.0f, 0.6f});
  engine::GameObject* star = pool->Spawn("Shuriken", {3.0f, 0.6f});
  auto* s = star->GetComponent<Shuriken>();
  s->Fire(false);
  s->HitWall();
  Step();
  EXPECT_FALSE(Live(lantern));
  EXPECT_FALSE(Live(star));
  EXPECT_EQ(InUse("LanternBreak"), 1);
}

TEST_F(ObjectScene, ASlidingNinjaBreaksScenerySparedByShurikensAtFullSpeed) {
  DropNinja(0.0f);
  const float x = ninja->transform().position().x + 1.2f;
  engine::GameObject* pot = Place("Pot", {x, 0.0f});
  engine::GameObject* stone = Place("StoneLantern", {x + 1.0f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return ninja->transform().position().x > x - 0.4f; }));
  Step([] { Key("Down", true); });
  float slowest = 100.0f;
  for (int i = 0; i < 12; ++i) {
    Step();
    slowest = std::min(slowest, ninja->body()->velocity().x);
  }
  Step([] { Key("Down", false); });
  EXPECT_FALSE(Live(pot));
  EXPECT_GE(slowest, ninja->m_MaxSpeed - 1e-3f);
  // Not sliding any more: the stone lantern stops the ninja.
  Steps(40);
  EXPECT_TRUE(Live(stone));
  EXPECT_LT(ninja->transform().position().x, x + 1.0f);
}

}  // namespace
}  // namespace objtest

// The ninja's movement through the real input path: jumps, air jumps, edges, dives, slides,
// blocking, the kill jump and the intro fall.
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "level/RunState.h"
#include "player/NinjaScene.h"
#include "player/SlideMeter.h"
#include "presentation/HXSpriteAnimator.h"

namespace ninjatest {
namespace {

using engine::TouchPhase;

class NinjaMovement : public NinjaScene {
 protected:
  void SetUp() override {
    NinjaScene::SetUp();
    Block(-5.0f, 60.0f, 0.0f);
  }
  int CountJumps(const std::function<void()>& body) {
    int jumps = 0;
    NinjaState last = ninja->state();
    bodyHook = [&] {
      const NinjaState s = ninja->state();
      if (s != last && (s == NinjaState::Jumping || s == NinjaState::DoubleJumping) &&
          ninja->body()->velocity().y > 1.0f)
        ++jumps;
      last = s;
    };
    body();
    bodyHook = {};
    return jumps;
  }
  std::function<void()> bodyHook;
};

TEST_F(NinjaMovement, LandsFromTheDropAndRunsAtItsTunedSpeed) {
  DropNinja(0.0f);
  Steps(60);
  EXPECT_EQ(ninja->state(), NinjaState::Running);
  EXPECT_TRUE(ninja->grounded());
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_RUN));
  EXPECT_NEAR(ninja->body()->velocity().x, ninja->m_MaxSpeed, 1e-3f);
  EXPECT_NEAR(ninja->transform().position().y, 0.0f, 0.03f);
}

TEST_F(NinjaMovement, AHeldJumpMakesOneJumpAndTheAirJumpNeedsANewPress) {
  DropNinja(0.0f);
  // Finger down on the swipe half and kept there: PRESSING_JUMP lasts for the whole hold.
  Tap();
  EXPECT_EQ(ninja->state(), NinjaState::Jumping);
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_JUMP));
  float peak = 0.0f;
  for (int i = 0; i < 25; ++i) {
    Step();
    peak = std::max(peak, ninja->transform().position().y);
    EXPECT_NE(ninja->state(), NinjaState::DoubleJumping) << "step " << i;
  }
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
  EXPECT_FALSE(ninja->usedDoubleJump());
  // A new press in the air is the air jump.
  Lift(0, kLeftX, 200);
  Tap();
  EXPECT_EQ(ninja->state(), NinjaState::DoubleJumping);
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_ROLL));
  EXPECT_TRUE(ninja->usedDoubleJump());
  EXPECT_GT(peak, 0.5f) << "a jump clears a low obstacle";
}

TEST_F(NinjaMovement, JumpAndAirJumpClearATallObstacle) {
  DropNinja(0.0f);
  Tap();
  StepUntil([&] { return ninja->body()->velocity().y <= 0.0f; });
  Lift(0, kLeftX, 200);
  Tap();
  float peak = 0.0f;
  for (int i = 0; i < 40; ++i, Step()) peak = std::max(peak, ninja->transform().position().y);
  EXPECT_GT(peak, 0.95f);
}

TEST_F(NinjaMovement, WalkingOffAnEdgeLeavesTheAirJump) {
  // The floor ends at x = 60; a lower floor far below catches the ninja later.
  Block(60.0f, 80.0f, -3.0f);
  DropNinja(57.0f);
  ASSERT_TRUE(StepUntil([&] { return ninja->transform().position().x > 60.2f; }));
  EXPECT_EQ(ninja->state(), NinjaState::Jumping);
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_JUMP_FINISH));
  EXPECT_FALSE(ninja->usedDoubleJump());
  Tap();
  EXPECT_EQ(ninja->state(), NinjaState::DoubleJumping);
}

TEST_F(NinjaMovement, EachDiveRestoresTheAirJump) {
  DropNinja(0.0f);
  auto tap = [&] { Tap(); };
  auto lift = [&] { Lift(0, kLeftX, 200); };
  tap();
  Steps(5);
  lift();
  tap();  // air jump
  ASSERT_EQ(ninja->state(), NinjaState::DoubleJumping);
  lift();
  Step();
  // The keyboard's slide key held in the air: a dive; the air jump comes back with it.
  Feed([] { Key("Down", true); });
  EXPECT_EQ(ninja->state(), NinjaState::QuickDown);
  EXPECT_FALSE(ninja->usedDoubleJump());
  Step([] { Key("Down", false); });
  tap();
  EXPECT_EQ(ninja->state(), NinjaState::DoubleJumping);
  lift();
  Feed([] { Key("Down", true); });
  EXPECT_EQ(ninja->state(), NinjaState::QuickDown);
  Step([] { Key("Down", false); });
  tap();
  EXPECT_EQ(ninja->state(), NinjaState::DoubleJumping) << "a second dive restores it once more";
}

// Landing is checked before the air actions, so a dive always spends at least one step
// (0.02 s) in QuickDown, and a landing from 0.02 s on is a dive landing: with either jump
// control, a dive that lands one step after it began shakes the camera and plays the dive
// landing.
class DiveTiming : public NinjaMovement, public ::testing::WithParamInterface<int> {};

TEST_P(DiveTiming, ADiveLandingOneStepAfterTheDiveBeganIsADiveLanding) {
  DataStorage::SetJumpControl(GetParam());
  DropNinja(0.0f);
  PressKey("Up");
  ASSERT_EQ(ninja->state(), NinjaState::Jumping);
  // Dive from just above the floor, so the landing comes in the step after the dive began.
  ASSERT_TRUE(StepUntil([&] { return ninja->body()->velocity().y < 0.0f && ninja->transform().position().y < 0.16f; }));
  PressKey("S");
  ASSERT_EQ(ninja->state(), NinjaState::QuickDown);
  Step();
  EXPECT_EQ(ninja->state(), NinjaState::DiveAttackLand);
  EXPECT_TRUE(engine::Camera::main()->isShaking());
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_DIVE_ATTACK_LAND));
  ASSERT_TRUE(StepUntil([&] { return ninja->state() == NinjaState::Running; }, 40)) << "the landing animation ends";
}

INSTANTIATE_TEST_SUITE_P(JumpControls, DiveTiming, ::testing::Values(0, 1));

TEST_F(NinjaMovement, ADiveHeldThroughTheLandingStartsASlide) {
  DropNinja(0.0f);
  PressKey("Space");
  Steps(6);
  Feed([] { Key("Down", true); });
  ASSERT_EQ(ninja->state(), NinjaState::QuickDown);
  ASSERT_TRUE(StepUntil([&] { return ninja->state() != NinjaState::QuickDown; }));
  EXPECT_EQ(ninja->state(), NinjaState::Sliding);
  EXPECT_TRUE(engine::Camera::main()->isShaking()) << "it was a dive landing first";
}

// With tap to jump a dive attacks enemies only after more than 0.02 s of dive; with swipe to
// jump from the first step after it began.
TEST_P(DiveTiming, DiveAttackStartsAfterTheMinimumDiveTimeOrAtOnceWithSwipeToJump) {
  DataStorage::SetJumpControl(GetParam());
  DropNinja(0.0f);
  PressKey("Space");
  Steps(4);
  PressKey("Down");
  ASSERT_EQ(ninja->state(), NinjaState::QuickDown);
  EXPECT_FALSE(ninja->IsDiveAttack()) << "the step the dive began in";
  Step();
  EXPECT_EQ(ninja->IsDiveAttack(), GetParam() == 1) << "one step: exactly 0.02 s, not more";
  Step();
  EXPECT_TRUE(ninja->IsDiveAttack());
}

TEST_F(NinjaMovement, SwipeToJumpMakesEveryDiveADiveAttackFromItsFirstStep) {
  DataStorage::SetJumpControl(1);
  DropNinja(0.0f);
  // An up swipe on the left half jumps; a tap does not.
  Tap();
  Step();
  EXPECT_EQ(ninja->state(), NinjaState::Running) << "a tap never jumps with swipe to jump";
  Lift(0, kLeftX, 200);
  Stroke(0, kLeftX, 100, 0, 60, 4);
  Step();
  ASSERT_EQ(ninja->state(), NinjaState::Jumping);
  Lift(0, kLeftX, 340);
  Steps(3);
  Stroke(0, kLeftX, 400, 0, -60, 4);
  Step();
  ASSERT_EQ(ninja->state(), NinjaState::QuickDown);
  Step();
  EXPECT_TRUE(ninja->IsDiveAttack());
}

TEST_F(NinjaMovement, ABlockedNinjaStandsAndRunsAgainWhenFreed) {
  engine::GameObject* wall = Block(3.0f, 3.5f, 2.0f, 2.0f);
  DropNinja(0.0f);
  ASSERT_TRUE(StepUntil([&] { return ninja->state() == NinjaState::Idle; }, 200));
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_STAND));
  Steps(10);
  EXPECT_EQ(ninja->state(), NinjaState::Idle);
  wall->SetActive(false);
  ASSERT_TRUE(StepUntil([&] { return ninja->state() == NinjaState::Running; }, 20));
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_RUN));
  Steps(5);
  EXPECT_EQ(ninja->state(), NinjaState::Running);
}

TEST_F(NinjaMovement, TheCornerHopLiftsTheNinjaOverALedgeItsFeetJustMissed) {
  Block(3.0f, 12.0f, 0.6f, 0.6f);
  DropNinja(0.0f);
  // Against the ledge's wall in the air, feet 0.08 below its top: the front probe touches the
  // wall, the foot probes touch nothing.
  ninja->ResetNinjaFromContinue({2.93f, 0.52f});
  Step();
  ASSERT_TRUE(StepUntil([&] { return ninja->grounded(); }, 80));
  EXPECT_NEAR(ninja->transform().position().y, 0.6f, 0.03f) << "landed on top of the ledge, not at its foot";
  Steps(20);
  EXPECT_GT(ninja->transform().position().x, 3.2f);
  EXPECT_EQ(ninja->state(), NinjaState::Running);
}

TEST_F(NinjaMovement, KillJumpBlocksPendingInputForAShortWhile) {
  DropNinja(0.0f);
  Step([] { Key("Space", true); });
  Step([] { Key("Space", false); });
  Steps(3);
  // A slide key held through the kill jump must not start a dive at once.
  Feed([] { Key("Down", true); });
  ASSERT_EQ(ninja->state(), NinjaState::QuickDown);
  ninja->KillJump();
  Step();
  EXPECT_EQ(ninja->state(), NinjaState::EnemyKillJump);
  EXPECT_TRUE(ninja->blockInput());
  EXPECT_FALSE(ninja->usedDoubleJump());
  // The block discards the raw input at each step; the held key writes it again each frame,
  // so frames without a physics step between two steps are what lets a press through.
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_EQ(ninja->state(), NinjaState::EnemyKillJump) << "step " << i;
  }
  Steps(4);
  EXPECT_FALSE(ninja->blockInput()) << "the block lasts 0.15 s";
  Step();
  EXPECT_EQ(ninja->state(), NinjaState::QuickDown) << "the held slide dives once the block is over";
}

TEST_F(NinjaMovement, TwoKillJumpsInARowEachBlockForTheirOwnTime) {
  DropNinja(0.0f);
  // Steps from a kill jump until input is free again; a second stomp `secondAfter` steps
  // after the first (0 for none).
  auto blockedSteps = [&](int secondAfter) {
    PressKey("Space");
    Steps(3);
    ninja->KillJump();
    int steps = 0;
    do {
      if (secondAfter > 0 && steps == secondAfter) ninja->KillJump();
      Step();
      ++steps;
    } while (ninja->blockInput() && steps < 60);
    EXPECT_FALSE(ninja->blockInput());
    StepUntil([&] { return ninja->state() == NinjaState::Running; });
    return steps;
  };
  const int one = blockedSteps(0);
  // Two stomps 0.1 s apart: the first block still ends 0.15 s after it began, and the second
  // one (already under way) does not carry it on to 0.25 s.
  const int two = blockedSteps(static_cast<int>(0.1f / engine::Time::kFixedDeltaTime + 0.5f));
  EXPECT_EQ(two, one) << "one block " << one << " steps, two blocks " << two << " steps";
  EXPECT_NEAR(static_cast<float>(one) * engine::Time::kFixedDeltaTime, Ninja::kKillJumpBlockSeconds, 0.05f);
}

TEST_F(NinjaMovement, TheFingerThatBeginsADownSwipeJumpsFirstWithTapToJump) {
  DropNinja(0.0f);
  std::vector<NinjaState> states;
  Step([] { Touch(0, TouchPhase::Began, kLeftX, 500); });
  for (int i = 1; i <= 6; ++i) {
    Step([i] { Touch(0, TouchPhase::Moved, kLeftX, 500.0f - 60.0f * static_cast<float>(i)); });
    if (states.empty() || states.back() != ninja->state()) states.push_back(ninja->state());
  }
  // The touch jumped, the swipe dives, and the finger still down slides on landing.
  EXPECT_EQ(states, (std::vector<NinjaState>{NinjaState::Jumping, NinjaState::QuickDown, NinjaState::Sliding}));
}

TEST_F(NinjaMovement, SlideLastsWhileHeldAndTheMeterHoldsCharge) {
  DataStorage::SetJumpControl(1);
  DropNinja(0.0f);
  SlideMeter* meter = ninja->slideMeter;
  ASSERT_NE(meter, nullptr);
  ASSERT_FLOAT_EQ(meter->m_fullChargeTime, 1.0f) << "slide level 0: one unit";
  Stroke(0, kLeftX, 500, 0, -60, 4);
  Step();
  ASSERT_EQ(ninja->state(), NinjaState::Sliding);
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_SLIDE));
  ASSERT_NE(ninja->m_slideTrailSprite, nullptr);
  EXPECT_TRUE(ninja->m_slideTrailSprite->enabled()) << "the trail shows while sliding";
  // One unit drains at 5 a second: 0.2 s of slide.
  int slideSteps = 0;
  while (ninja->state() == NinjaState::Sliding && slideSteps < 100) {
    Step();
    ++slideSteps;
  }
  EXPECT_NEAR(slideSteps * engine::Time::kFixedDeltaTime, 0.2f, 0.05f);
  EXPECT_EQ(ninja->state(), NinjaState::Running);
  EXPECT_FALSE(ninja->m_slideTrailSprite->enabled()) << "and not after it";
  // Still held, but a slide can start again only with a full unit: a second of refilling.
  Steps(25);
  EXPECT_EQ(ninja->state(), NinjaState::Running);
  Steps(30);
  EXPECT_EQ(ninja->state(), NinjaState::Sliding);
}

TEST_F(NinjaMovement, ReleasingTheSlideEndsIt) {
  DropNinja(0.0f);
  // The keyboard's slide key means the same as a finger held after a down swipe.
  RunState::tutorialMode = true;  // 11 units: the meter does not run out here
  ninja->slideMeter->ResetMeter();
  Feed([] { Key("Down", true); });
  ASSERT_EQ(ninja->state(), NinjaState::Sliding);
  Steps(5);
  EXPECT_EQ(ninja->state(), NinjaState::Sliding);
  Feed([] { Key("Down", false); });
  EXPECT_EQ(ninja->state(), NinjaState::Running);
}

TEST_F(NinjaMovement, TheIntroDropsInFromAboveTheViewAndWaitsBeforeRunning) {
  MakeNinja();
  const float top = engine::Camera::main()->ScreenToWorldPoint({0, kScreenH}).y;
  ninja->ResetNinja();
  EXPECT_EQ(ninja->state(), NinjaState::Idle);
  EXPECT_TRUE(ninja->introFall());
  EXPECT_NEAR(ninja->transform().position().y, top + 0.14f, 1e-4f) << "view top " << top;
  Frame();
  EXPECT_TRUE(ninja->isUpdating());
  EXPECT_EQ(ninja->state(), NinjaState::Jumping) << "Falling is stored as Jumping";
  // Input during the intro does nothing: no running, no jump.
  Step([] { Key("Space", true); });
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_TRUE(ninja->introFall());
  EXPECT_FLOAT_EQ(ninja->body()->velocity().x, 0.0f);
  Steps(10);
  EXPECT_FALSE(ninja->introFall());
  Step([] { Key("Space", false); });
  Steps(3);
  EXPECT_EQ(ninja->state(), NinjaState::Running);
}

TEST_F(NinjaMovement, DistanceIsTenTimesXTruncatedAndZeroBehindTheStart) {
  MakeNinja();
  struct {
    float x;
    int distance;
  } cases[] = {{-3.0f, 0}, {-0.01f, 0}, {0.0f, 0}, {1.29f, 12}, {0.099f, 0}, {25.05f, 250}};
  for (const auto& c : cases) {
    ninja->transform().SetPosition({c.x, 0.0f});
    EXPECT_EQ(Ninja::Distance(), c.distance) << c.x;
  }
}

}  // namespace
}  // namespace ninjatest

namespace ninjatest {
namespace {

TEST_F(NinjaScene, TheLayerMatrixAssetKeepsTheNinjasStarsOffItsOwnColliders) {
  ASSERT_TRUE(physics->LoadLayerMatrix("Physics/Layers"));
  EXPECT_FALSE(physics->GetLayerCollision(9, 13));
  EXPECT_FALSE(physics->GetLayerCollision(9, 14));
  EXPECT_TRUE(physics->GetLayerCollision(13, 8));
  EXPECT_TRUE(physics->GetLayerCollision(13, 11));
  EXPECT_EQ(physics->NameToLayer("NinjaDamage"), 14);
}

}  // namespace
}  // namespace ninjatest

namespace {

// Ground pieces laid edge to edge and overlapping at one height, as the sections lay them: the
// running ninja crosses every joint without stopping (box-on-box contact can catch on the
// corner of the next piece now and then, which the physics lets it slide over).
class NinjaOverJoints : public ninjatest::NinjaScene {
 protected:
  void SetUp() override {
    NinjaScene::SetUp();
    ASSERT_TRUE(physics->LoadLayerMatrix("Physics/Layers"));
  }
};

TEST_F(NinjaOverJoints, TheRunningNinjaCrossesEveryJointOfLevelGround) {
  Block(-5.0f, 1.0f, 0.0f);
  float x = 1.0f;
  int joints = 0;
  // Pieces of uneven length, so the ninja meets the joints at every phase of its steps.
  for (int i = 0; x < 40.0f; ++i, ++joints) {
    const float length = 0.53f + 0.071f * static_cast<float>(i % 7);
    const float overlap = (i % 3 == 0) ? 0.0f : 0.05f * static_cast<float>(i % 3);
    Block(x - overlap, x + length, 0.0f);
    x += length;
  }
  Block(x, x + 10.0f, 0.0f);
  DropNinja(0.0f);
  bool stopped = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        stopped = stopped || ninja->state() == NinjaState::Idle;
        return stopped || ninja->transform().position().x > x;
      },
      1000));
  EXPECT_FALSE(stopped) << "stopped at x " << ninja->transform().position().x << " on level ground with " << joints
                        << " joints";
}

}  // namespace

/*
 * Steps tweens through a World one frame at a time and checks the values they write, the callbacks
 * they fire and whether their handles still count as active. The static Tween functions take no
 * engine argument, so a TweenEngine must already exist when a test calls them; the fixture holds
 * one beside its world. Time is static state that some tests change, so it is reset before and
 * after each fixture test. The last test makes its own engine in order to outlive it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

namespace {
using namespace engine;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
  // Ten frames at the default step make one second, the length of most tweens here. Values
  // part-way are compared with a tolerance because sums of 0.1f are not exact.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(dt, false);
  }
  // The order of these three members matters: the engine is built from the world, and reverse
  // destruction takes it down before the world.
  World world;
  TweenEngine engine{world};
  GameObject* go = world.CreateGameObject("mover");
};

TEST_F(TweenTest, LocalPositionMovesLinearlyAndCompletesOnce) {
  int completed = 0;
  TweenHandle h = Tween::LocalPosition(go->transform(), {2.0f, 4.0f}, 1.0f).OnComplete([&] { ++completed; });
  Frames(5);
  EXPECT_NEAR(go->transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(go->transform().localPosition().y, 2.0f, 1e-4f);
  EXPECT_TRUE(h.IsActive());
  Frames(5);
  // Exact equality, unlike the half-way check: the last step has to land on the target itself,
  // whatever rounding the steps gathered.
  EXPECT_EQ(go->transform().localPosition(), (Vec2{2.0f, 4.0f}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
  Frames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.activeCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
  float game = 0.0f, real = 0.0f;
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { game = v; });
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetIgnoreTimeScale(true);
  Time::timeScale = 0.0f;
  Frames(5);
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  // At scale 2 a 0.1 s frame is worth 0.2 s of game time, so the frozen tween goes from 0 to 0.2
  // while the unscaled one goes from 0.5 to 0.6.
  Time::timeScale = 2.0f;
  Frames(1);
  EXPECT_NEAR(game, 0.2f, 1e-4f);
  EXPECT_NEAR(real, 0.6f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheTargetAndReadsTheStartWhenItEnds) {
  Tween::LocalPosition(go->transform(), {10.0f, 0.0f}, 1.0f).SetDelay(0.3f);
  Frames(2);
  go->transform().SetLocalPosition({4.0f, 0.0f});  // moved by someone else during the delay
  Frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 4.0f);
  Frames(5);  // 0.5 s past the delay
  // Half-way from 4 to 10 is 7. A start read at creation, when x was 0, would give 5 here.
  EXPECT_NEAR(go->transform().localPosition().x, 7.0f, 1e-3f);
}

TEST_F(TweenTest, DelayLeftoverCarriesIntoTheFirstStep) {
  // A value outside 0..1 shows that the setter has not been called at all during the delay.
  float v = -1.0f;
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetDelay(0.25f);
  Frames(2);  // 0.2 s: still waiting
  EXPECT_EQ(v, -1.0f);
  Frames(1);  // 0.3 s: 0.05 s into the tween
  EXPECT_NEAR(v, 0.05f, 1e-4f);
}

struct LoopCase {
  LoopType type;
  int loops;
  int framesToComplete;  // frames of 0.25 s for a 1 s tween; -1 = never
  float finalValue;
  int loopCallbacks;
};

TEST_F(TweenTest, LoopsCountEveryRestartAndEveryReversal) {
  // One leg takes four frames. The loop count is of extra legs, so two loops mean three legs, or
  // 12 frames, for both looping types; with None the count of 3 is ignored and the tween ends
  // after one leg.
  const LoopCase cases[] = {
      {LoopType::None, 3, 4, 1.0f, 0},      {LoopType::RestartFromBeginning, 2, 12, 1.0f, 2},
      {LoopType::PingPong, 1, 8, 0.0f, 1},   // there and back
      {LoopType::PingPong, 2, 12, 1.0f, 2},  // there, back, there
      {LoopType::PingPong, 3, 16, 0.0f, 3}, {LoopType::PingPong, -1, -1, 0.0f, 10},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
    float v = -1.0f;
    int completed = 0, looped = 0, frames = 0;
    TweenHandle h = Tween::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; })
                        .SetLoops(c.type, c.loops)
                        .OnComplete([&] { ++completed; })
                        .OnLoop([&] { ++looped; });
    while (h.IsActive() && frames < 40) {
      Frames(1, 0.25f);
      ++frames;
    }
    if (c.framesToComplete < 0) {
      EXPECT_TRUE(h.IsActive());
      EXPECT_EQ(completed, 0);
      EXPECT_EQ(looped, c.loopCallbacks);  // 40 frames = 10 s: a reversal at every whole second
      // The endless tween's lambdas refer to variables of this loop pass, so it must be stopped
      // before they go out of scope.
      h.Stop();
    } else {
      EXPECT_EQ(frames, c.framesToComplete);
      EXPECT_EQ(completed, 1);
      EXPECT_EQ(looped, c.loopCallbacks);
      EXPECT_EQ(v, c.finalValue);
    }
  }
}

TEST_F(TweenTest, PingPongComesBackAlongTheSameCurve) {
  float v = 0.0f;
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; })
      .SetEase(Ease::Curve::Quadratic, Ease::Mode::In)
      .SetLoops(LoopType::PingPong, 1);
  // Quadratic ease-in gives 0.5 * 0.5 = 0.25 at half time. On the way back the curve is run in
  // reverse, so 1.5 s gives 0.25 again; easing the return leg afresh would give 0.75.
  Frames(5);
  EXPECT_NEAR(v, 0.25f, 1e-4f);
  Frames(10);  // 1.5 s: half way back
  EXPECT_NEAR(v, 0.25f, 1e-4f);
}

TEST_F(TweenTest, StopLeavesOrCompletesAndStaleHandlesAreHarmless) {
  float v = 0.0f;
  int completed = 0;
  TweenHandle a = Tween::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).OnComplete([&] { ++completed; });
  Frames(3);
  a.Stop();
  EXPECT_NEAR(v, 0.3f, 1e-4f);
  EXPECT_FALSE(a.IsActive());
  Frames(3);
  EXPECT_NEAR(v, 0.3f, 1e-4f);
  EXPECT_EQ(completed, 0);

  TweenHandle b =
      Tween::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetLoops(LoopType::PingPong, 2).OnComplete([&] {
        ++completed;
      });
  Frames(3);
  // Stopped at 0.3 on the first of three legs (0 to 1, 1 to 0, 0 to 1), so completing has to work
  // out where the third leg ends.
  b.Stop(true);
  EXPECT_EQ(v, 1.0f);  // the end of the last leg
  EXPECT_EQ(completed, 1);
  b.Stop(true);
  a.Stop(true);
  EXPECT_EQ(completed, 1);

  // A stale handle must not reach the record its slot was reused for.
  float w = 0.0f;
  TweenHandle c = Tween::Value(0.0f, 1.0f, 1.0f, [&](float x) { w = x; });
  Frames(1);
  a.Stop();
  // If these setters reached the new tween through the old handle, the 5 s delay would keep w from
  // arriving at 1 below.
  b.SetDelay(5.0f).SetLoops(LoopType::PingPong, -1);
  EXPECT_TRUE(c.IsActive());
  Frames(9);
  EXPECT_EQ(w, 1.0f);
  EXPECT_FALSE(c.IsActive());

  TweenHandle none;
  none.Stop(true);
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, StopWithCompleteDuringTheDelayJumpsToTheTarget) {
  go->transform().SetLocalPosition({1.0f, 1.0f});
  // A relative target is an offset from the start: (1, 1) + (1, 2) = (2, 3). Completing during the
  // delay must therefore still read the start.
  TweenHandle h = Tween::LocalPosition(go->transform(), {1.0f, 2.0f}, 1.0f).SetDelay(1.0f).SetRelative(true);
  Frames(2);
  h.Stop(true);
  EXPECT_EQ(go->transform().localPosition(), (Vec2{2.0f, 3.0f}));
}

TEST_F(TweenTest, TweensOfADestroyedOrDeactivatedObjectStopSilently) {
  GameObject* other = world.CreateGameObject("other");
  int completed = 0;
  TweenHandle onGo = Tween::Scale(go->transform(), {3.0f, 3.0f}, 1.0f).OnComplete([&] { ++completed; });
  float v = 0.0f;
  TweenHandle onOther =
      Tween::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetTarget(*other).OnComplete([&] { ++completed; });
  Frames(2);
  world.Destroy(go);
  other->SetActive(false);
  Frames(1);
  EXPECT_FALSE(onGo.IsActive());
  EXPECT_FALSE(onOther.IsActive());
  Frames(10);
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(v, 0.2f, 1e-4f);
  onGo.Stop(true);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, PhysicsTweensRunOnTheFixedStep) {
  Vec2 body{0.0f, 0.0f};
  int sets = 0;
  // Each fixed step is 0.02 s, a tenth of the 0.2 s duration, so five steps bring the body to 0.5.
  // With time scale 0 no fixed step runs and the setter is not called.
  TweenHandle h = Tween::PhysicsPosition(
      *go, [&] { return body; },
      [&](Vec2 p) {
        body = p;
        ++sets;
      },
      {1.0f, 0.0f}, 0.2f);
  Frames(1);  // 0.1 s = five fixed steps
  EXPECT_EQ(sets, 5);
  EXPECT_NEAR(body.x, 0.5f, 1e-4f);
  Time::timeScale = 0.0f;
  Frames(3);
  EXPECT_EQ(sets, 5);
  Time::timeScale = 1.0f;
  Frames(1);
  EXPECT_EQ(body.x, 1.0f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CallbacksMayChainAndStopTweens) {
  float v = 0.0f;
  TweenHandle second;
  // Lasting 5 s, it cannot have ended by itself when it is checked after 0.2 s.
  TweenHandle victim = Tween::Value(0.0f, 1.0f, 5.0f, [](float) {});
  Tween::Value(0.0f, 1.0f, 0.2f, [](float) {}).OnComplete([&] {
    victim.Stop();
    second = Tween::Value(10.0f, 20.0f, 1.0f, [&](float x) { v = x; });
  });
  Frames(2);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(v, 0.0f);  // a tween made in a callback first moves in the next pass
  Frames(5);
  EXPECT_NEAR(v, 15.0f, 1e-3f);
}

TEST_F(TweenTest, RecordsAreReusedOnceThePoolHasGrown) {
  for (int i = 0; i < 3; ++i) Tween::LocalRotation(go->transform(), 90.0f, 0.1f);
  Frames(2);
  // The first round sets the baseline: its three tweens have finished, so the twenty later rounds
  // of three can run on the same records.
  const size_t pooled = engine.pooledRecords();
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 3; ++i) Tween::LocalRotation(go->transform(), 90.0f, 0.1f);
    Frames(2);
  }
  EXPECT_EQ(engine.pooledRecords(), pooled);
  EXPECT_EQ(go->transform().localRotation(), 90.0f);
}

TEST(TweenWithoutEngine, StartsNothingAndHandlesStaySafe) {
  // Declared outside the block so that it outlives both the engine and the world.
  TweenHandle h;
  {
    World world;
    TweenEngine engine(world);
    h = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  h.Stop(true);
  TweenHandle none = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {});
  EXPECT_FALSE(none.IsActive());
}

}  // namespace

/*
 * Runs coroutines on a component through World::Frame and judges them by the order of the strings
 * they push before and after each wait. StartRoutine carries a routine to its first co_await;
 * after that it moves on only as Run steps frames of a fixed 1/60 s. Time's scale is shared static
 * state that one test changes, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
using namespace engine;

struct Waiter : Component {
  std::vector<std::string> events;
  Routine GameTime() {
    events.push_back("game:start");
    co_await WaitForSeconds{0.5f};
    events.push_back("game:done");
  }
  Routine RealTime() {
    events.push_back("real:start");
    co_await WaitForSecondsRealtime{0.5f};
    events.push_back("real:done");
  }
  Routine Frames() {
    co_await WaitForFrames{3};
    events.push_back("frames:done");
  }
};

constexpr float kFrame = 1.0f / 60.0f;

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame, false);
  }
  World world;
};

TEST_F(RoutineTest, GameTimeWaitsStopWhileFrozenRealTimeWaitsDoNot) {
  Waiter* w = world.CreateGameObject("w")->AddComponent<Waiter>();
  Time::timeScale = 0.0f;
  w->StartRoutine(w->GameTime());
  w->StartRoutine(w->RealTime());
  // Routines run at once up to their first wait.
  EXPECT_EQ(w->events, (std::vector<std::string>{"game:start", "real:start"}));
  Run(40);  // 0.67 s of real time, no game time
  EXPECT_EQ(w->events, (std::vector<std::string>{"game:start", "real:start", "real:done"}));
  Time::timeScale = 1.0f;
  // 29 frames are 0.483 s, just short of the 0.5 s wait; the two after them make 0.517 s, which
  // leaves a frame of slack for rounding in the summed float steps.
  Run(29);
  EXPECT_EQ(w->events.size(), 3u) << "half a second of game time has not passed yet";
  Run(2);
  EXPECT_EQ(w->events.back(), "game:done");
}

TEST_F(RoutineTest, FrameWaitsCountFrames) {
  Waiter* w = world.CreateGameObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Frames());
  Run(2);
  EXPECT_TRUE(w->events.empty());
  Run(1);
  EXPECT_EQ(w->events, (std::vector<std::string>{"frames:done"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  GameObject* a = world.CreateGameObject("a");
  Waiter* w = a->AddComponent<Waiter>();
  w->StartRoutine(w->RealTime());
  EXPECT_EQ(world.activeRoutineCount(), 1);
  a->SetActive(false);  // deactivating the object stops its routines
  // 60 frames are a full second, twice the wait, so a missing "real:done" can only come from the
  // deactivation.
  Run(60);
  EXPECT_EQ(w->events, (std::vector<std::string>{"real:start"}));
  EXPECT_EQ(world.activeRoutineCount(), 0);

  GameObject* b = world.CreateGameObject("b");
  Waiter* v = b->AddComponent<Waiter>();
  v->StartRoutine(v->Frames());
  world.Destroy(b);
  // Five frames outlast the three-frame wait. The count is checked instead of v->events because v
  // goes with its object.
  Run(5);  // the owner is released at the end of the first frame; nothing resumes after it
  EXPECT_EQ(world.activeRoutineCount(), 0);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndStaleIdsAreHarmless) {
  Waiter* w = world.CreateGameObject("w")->AddComponent<Waiter>();
  RoutineId id = w->StartRoutine(w->Frames());
  w->StopRoutine(id);
  // Longer than the three frames the routine waits for, so it would have pushed its event had it
  // not been stopped.
  Run(5);
  EXPECT_TRUE(w->events.empty());
  w->StopRoutine(id);      // already gone
  w->StopRoutine(123456);  // never existed
}

}  // namespace

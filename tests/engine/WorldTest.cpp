/*
 * Drives a World frame by frame with small components that record their hook calls in a shared
 * string log or in counters, then compares those records with the expected order and counts. Each
 * log belongs to its test and is declared before the World, so the pointer the components hold
 * stays valid until the world is gone. Time is static state shared by the tests, so those that
 * depend on its values reset it first. Checks alternate between what a call does at once and what
 * waits for the next Frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
using namespace engine;

struct Counter : Component {
  Counter(std::vector<std::string>* l, std::string t, int o) : log(l), tag(std::move(t)), order(o) {}
  std::vector<std::string>* log = nullptr;
  std::string tag;
  int order = 0;
  int ExecutionOrder() const override { return order; }
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

TEST(World, HooksRunInExecutionOrderThenCreationOrder) {
  Time::Reset();
  std::vector<std::string> log;
  World world;
  // The object stays dormant until both components are attached, so Awaken can sort them. On a
  // live object "late" would wake as soon as it was added, before "early" existed.
  GameObject* root = world.CreateDormant("root");
  root->AddComponent<Counter>(&log, "late", 10);
  root->AddComponent<Counter>(&log, "early", -10);
  world.Awaken(*root);
  world.Frame(1.0f / 60.0f, false);
  // Awake and OnEnable run as a pair for one component before the next one wakes, while Start
  // finishes for both components before the first Update.
  std::vector<std::string> want = {"early.Awake", "early.OnEnable", "late.Awake",   "late.OnEnable",
                                   "early.Start", "late.Start",     "early.Update", "late.Update"};
  EXPECT_EQ(log, want);
}
}  // namespace

namespace {
using namespace engine;

struct StepCounter : Component {
  int fixed = 0, frames = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++frames; }
};

TEST(World, FixedStepsFollowScaledTimeWithACatchUpCap) {
  Time::Reset();
  World world;
  auto* c = world.CreateGameObject("c")->AddComponent<StepCounter>();
  // 60 frames of 1/60 s are one second: 50 steps of 0.02 s.
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f, false);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_EQ(c->frames, 60);
  // The tolerance is there because 0.02 has no exact binary form, so fifty steps need not give
  // exactly 1.
  EXPECT_NEAR(Time::fixedTime, 1.0, 1e-5);

  Time::timeScale = 0.0f;  // frozen: frames go on, the simulation does not
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f, false);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_EQ(c->frames, 90);

  Time::timeScale = 2.0f;
  world.Frame(0.1f, false);  // 0.2 s of game time: 10 steps
  EXPECT_EQ(c->fixed, 60);

  // A stall of 5 s is clamped to a third of a second (16 steps at scale 1), and the cap of
  // steps in one frame holds whatever the scale.
  Time::timeScale = 1.0f;
  // A third of a second holds 16.67 steps of 0.02 s, so 16 run.
  world.Frame(5.0f, false);
  EXPECT_EQ(c->fixed, 60 + 16);
  Time::timeScale = 10.0f;
  // The clamped third of a second at scale 10 is 3.33 s of game time, about 166 steps, so here the
  // cap sets the count.
  world.Frame(1.0f, false);
  EXPECT_EQ(c->fixed, 60 + 16 + World::kMaxFixedStepsPerFrame);
  // Puts the time scale back, as later tests would otherwise inherit 10.
  Time::Reset();
}

// Has no Update entry, so log.back() still shows the last change of state after a whole frame has
// run.
struct Recorder : Component {
  explicit Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  std::vector<std::string>* log;
  std::string tag;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

TEST(World, ActivationFollowsTheHierarchy) {
  Time::Reset();
  std::vector<std::string> log;
  World world;
  GameObject* parent = world.CreateGameObject("parent");
  // Switched off before the child exists, so the child is active itself but not in the hierarchy
  // from its creation.
  parent->SetActive(false);
  GameObject* child = world.CreateGameObject("child", &parent->transform());
  child->AddComponent<Recorder>(&log, "child");
  EXPECT_TRUE(log.empty()) << "an object under an inactive parent is not awoken";
  // Awake and OnEnable run inside this call; Start waits for the next Frame.
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  world.Frame(1.0f / 60.0f, false);
  EXPECT_EQ(log.back(), "child.Start");
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "child.OnDisable");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  log.clear();
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"child.OnEnable"})) << "Awake and Start run once";

  // Destruction waits for the end of the frame; a handle then reads as none.
  ObjectId id = child->id();
  world.Destroy(parent);
  EXPECT_EQ(world.Get(id), child);
  EXPECT_TRUE(child->destroyed());
  world.Frame(1.0f / 60.0f, false);
  EXPECT_EQ(world.Get(id), nullptr);
  EXPECT_EQ(log.back(), "child.OnDestroy");
}

// Counts updates instead of logging them, so "late.Start" stays the last entry even after an
// Update in the same frame.
struct LateComer : Recorder {
  using Recorder::Recorder;
  int updates = 0;
  void Update() override { ++updates; }
};

struct Spawner : Component {
  std::vector<std::string>* log;
  LateComer* made = nullptr;
  explicit Spawner(std::vector<std::string>* l) : log(l) {}
  void Update() override {
    // The check on made limits this to one addition, made while the world is running its Update
    // hooks.
    if (!made) made = gameObject().AddComponent<LateComer>(log, "late");
  }
};

TEST(World, ComponentsAddedDuringUpdateWakeAtOnceAndUpdateFromTheNextFrame) {
  Time::Reset();
  std::vector<std::string> log;
  World world;
  auto* s = world.CreateGameObject("s")->AddComponent<Spawner>(&log);
  world.Frame(1.0f / 60.0f, false);
  ASSERT_NE(s->made, nullptr);
  EXPECT_EQ(s->made->updates, 0) << "the hook list is not changed while it is walked";
  EXPECT_EQ(log[0], "late.Awake");
  EXPECT_EQ(log[1], "late.OnEnable");
  world.Frame(1.0f / 60.0f, false);
  EXPECT_EQ(s->made->updates, 1);
  EXPECT_EQ(log.back(), "late.Start");
}
}  // namespace

namespace {
TEST(World, FindObjectsOfTypeSeesComponentsAddedThisFrame) {
  engine::World world;
  // Runs before the component is added, so the lookup must find it without another frame in
  // between.
  world.Frame(1.0f / 60.0f, false);
  auto* a = world.CreateGameObject("a")->AddComponent<StepCounter>();
  std::vector<StepCounter*> found;
  world.FindObjectsOfType(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], a);
  EXPECT_EQ(world.FindObjectOfType<StepCounter>(), a);
}
}  // namespace

namespace {
TEST(World, DestroyingAChildAndItsParentInOneFrameReleasesEachOnce) {
  engine::World world;
  engine::GameObject* parent = world.CreateGameObject("parent");
  engine::GameObject* child = world.CreateGameObject("child", &parent->transform());
  // Both ids are taken first, since the objects are gone after the frame.
  engine::ObjectId p = parent->id(), c = child->id();
  world.Destroy(child);  // queued first, released with its parent below
  world.Destroy(parent);
  world.Frame(1.0f / 60.0f, false);
  EXPECT_EQ(world.Get(p), nullptr);
  EXPECT_EQ(world.Get(c), nullptr);
}
}  // namespace

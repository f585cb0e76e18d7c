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
  GameObject* root = world.CreateDormant("root");
  root->AddComponent<Counter>(&log, "late", 10);
  root->AddComponent<Counter>(&log, "early", -10);
  world.Awaken(*root);
  world.Frame(1.0f / 60.0f, false);
  std::vector<std::string> want = {"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable",
                                   "early.Start", "late.Start", "early.Update", "late.Update"};
  EXPECT_EQ(log, want);
}
}  // namespace

// Releasing a tree of objects: every hook of the tree runs, children before parents, before any
// object of it is freed, so a parent may still reach its children while it shuts down (a panel
// unsubscribing from its child's animation event at the end of the game).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
using namespace engine;

struct Child : Component {
  std::vector<std::string>* log = nullptr;
  void OnDisable() override { log->push_back("child.OnDisable"); }
  void OnDestroy() override { log->push_back("child.OnDestroy"); }
};

// Looks its child up by handle in its own shutdown hooks, as game code does.
struct Parent : Component {
  std::vector<std::string>* log = nullptr;
  ObjectId child;
  void Note(const char* hook) {
    GameObject* go = world().Get(child);
    log->push_back(std::string(hook) + (go && go->GetComponent<Child>() ? " sees the child" : " finds no child"));
  }
  void OnDisable() override { Note("parent.OnDisable"); }
  void OnDestroy() override { Note("parent.OnDestroy"); }
};

TEST(ReleaseOrder, AParentsShutdownHooksStillReachItsChildrenAtTheEndOfTheFrameAndAtClear) {
  for (const bool atClear : {false, true}) {
    SCOPED_TRACE(atClear ? "world cleared" : "parent destroyed");
    Time::Reset();
    std::vector<std::string> log;
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* inner = world.CreateGameObject("inner", &parent->transform());
    GameObject* child = world.CreateGameObject("child", &inner->transform());
    child->AddComponent<Child>()->log = &log;
    auto* p = parent->AddComponent<Parent>();
    p->log = &log;
    p->child = child->id();
    world.Frame(1.0f / 60.0f, false);

    const ObjectId childId = child->id();
    if (atClear) {
      world.Clear();
    } else {
      world.Destroy(parent);
      world.Frame(1.0f / 60.0f, false);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy", "parent.OnDisable sees the child",
                                             "parent.OnDestroy sees the child"}));
    EXPECT_EQ(world.Get(childId), nullptr) << "freed once every hook has run";
  }
}

// A hook that hangs a new object under one being released does not take it down with it.
struct Adopter : Component {
  GameObject* adopted = nullptr;
  void OnDestroy() override { adopted = world().CreateGameObject("adopted", &transform()); }
};

TEST(ReleaseOrder, AnObjectHungUnderADyingOneDuringItsHooksStaysInTheScene) {
  Time::Reset();
  World world;
  GameObject* dying = world.CreateGameObject("dying");
  dying->AddComponent<Adopter>();
  world.Frame(1.0f / 60.0f, false);
  world.Destroy(dying);
  world.Frame(1.0f / 60.0f, false);
  // The adopter is gone; what it made is a root object of the scene now.
  EXPECT_EQ(world.Find("dying"), nullptr);
  GameObject* adopted = world.Find("adopted");
  ASSERT_NE(adopted, nullptr);
  EXPECT_EQ(adopted->transform().parent(), nullptr);
}

}  // namespace

// Counts heap allocations during steady-state physics frames. This executable replaces the
// global operator new, which is why it lives apart from the other tests. Box2D's own pools
// take memory with malloc and are not counted; everything of ours and the standard library is.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CountingAllocator.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {
using namespace engine;

/// Counts contact hooks without allocating.
class Touches : public Component {
 public:
  int enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D&) override { ++exits; }
  void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
  void OnCollisionStay2D(const Collision2D&) override { ++stays; }
  void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

/// Game-like work each fixed step: a probe into a fixed buffer, a kinematic platform moved by
/// MovePosition, and a pooled pick-up switched off and on.
class Driver : public Component {
 public:
  Physics2D* physics = nullptr;
  Rigidbody2D* platform = nullptr;
  GameObject* pickup = nullptr;
  int step = 0;
  int found = 0;
  Collider2D* buffer[16] = {};
  void FixedUpdate() override {
    ++step;
    found += physics->OverlapCircle({0, 0.6f}, 0.5f, buffer);
    float x = (step % 100) < 50 ? 0.02f * static_cast<float>(step % 50) : 1.0f - 0.02f * static_cast<float>(step % 50);
    platform->MovePosition({x, 3});
    if (step % 30 == 0) pickup->SetActive(!pickup->activeSelf());
    if (step % 30 == 15) pickup->transform().SetPosition({static_cast<float>(step % 7) * 0.3f, 0.8f});
  }
};

GameObject* Make(World& world, const char* name, Vec2 at, Vec2 size, RigidbodyType2D* type, bool trigger) {
  GameObject* go = world.CreateGameObject(name);
  go->transform().SetPosition(at);
  if (type) go->AddComponent<Rigidbody2D>()->SetBodyType(*type);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return go;
}

TEST(PhysicsAlloc, TheCounterSeesAllocations) {
  g_allocations = 0;
  g_counting = true;
  auto* p = new std::vector<int>(3);
  g_counting = false;
  delete p;
  EXPECT_EQ(g_allocations.load(), 2);
}

TEST(PhysicsAlloc, SteadyStateFramesAllocateNothing) {
  Time::Reset();
  World world;
  Physics2D physics(world);
  RigidbodyType2D dynamic = RigidbodyType2D::Dynamic, kinematic = RigidbodyType2D::Kinematic;
  GameObject* ground = Make(world, "ground", {0, 0}, {20, 1}, nullptr, false);
  auto* touches = ground->AddComponent<Touches>();
  for (int i = 0; i < 12; ++i) {
    GameObject* crate = Make(world, "crate", {-5.0f + static_cast<float>(i) * 0.9f, 1 + static_cast<float>(i % 3)},
                             {0.5f, 0.5f}, &dynamic, false);
    crate->AddComponent<Touches>();
  }
  GameObject* zone = Make(world, "zone", {0, 1.5f}, {4, 4}, nullptr, true);  // reaches the platform too
  zone->AddComponent<Touches>();
  GameObject* platform = Make(world, "platform", {0, 3}, {1, 0.2f}, &kinematic, false);
  GameObject* pickup = world.CreateGameObject("pickup");
  pickup->transform().SetPosition({0, 0.8f});
  pickup->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  pickup->AddComponent<CircleCollider2D>()->SetTrigger(true);
  auto* driver = ground->AddComponent<Driver>();
  driver->physics = &physics;
  driver->platform = platform->GetComponent<Rigidbody2D>();
  driver->pickup = pickup;

  for (int i = 0; i < 600; ++i) world.Frame(1.0f / 60.0f, false);  // warm the pools up
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 600; ++i) world.Frame(1.0f / 60.0f, false);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // The scene did work while counted.
  EXPECT_GT(touches->stays, 100);
  EXPECT_GT(driver->found, 0);
  EXPECT_GT(physics.stepCount(), 500);
}

}  // namespace

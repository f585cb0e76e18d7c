// A headless world with physics for the physics tests: helpers to make boxes and balls and to
// run fixed steps, and a component that logs every contact hook it receives.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {
using namespace engine;

/// Writes "tag.Kind:other" for each contact hook into a shared log.
class ContactLog : public Component {
 public:
  ContactLog(std::vector<std::string>* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
  void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Add("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Add("CollisionEnter", *c.collider);
    lastCollision = c;
  }
  void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", *c.collider); }

  std::optional<Collision2D> lastCollision;

 private:
  void Add(const char* kind, Collider2D& other) {
    m_log->push_back(m_tag + "." + kind + ":" + other.gameObject().name());
  }
  std::vector<std::string>* m_log;
  std::string m_tag;
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { Time::Reset(); }

  /// A box collider on an object of its own, with a rigid body of the given type unless
  /// bodyType is empty (then the collider sits on a static body of its own).
  GameObject* Box(const std::string& name, Vec2 position, Vec2 size, std::optional<RigidbodyType2D> bodyType,
                  bool trigger = false, int layer = 0) {
    GameObject* go = world.CreateDormant(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    if (bodyType) {
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetBodyType(*bodyType);
    }
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    world.Awaken(*go);
    return go;
  }

  GameObject* Ball(const std::string& name, Vec2 position, float radius, bool trigger = false, int layer = 0) {
    GameObject* go = world.CreateDormant(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    go->AddComponent<Rigidbody2D>();
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    world.Awaken(*go);
    return go;
  }

  ContactLog* Log(GameObject* go, const std::string& tag) { return go->AddComponent<ContactLog>(&log, tag); }

  /// Runs frames of exactly one fixed step each.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(Time::kFixedDeltaTime, false);
  }

  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry ? 1 : 0;
    return n;
  }

  /// Entries that are not Stay, in order.
  std::vector<std::string> Transitions() const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.find("Stay") == std::string::npos) out.push_back(e);
    return out;
  }

  World world;
  Physics2D physics{world};
  std::vector<std::string> log;
};

}  // namespace physicstest

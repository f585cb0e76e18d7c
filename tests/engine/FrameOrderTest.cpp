// Where physics sits in the frame: forces from fixed-step hooks act in that step's simulation,
// contacts are delivered after the simulation, and per-frame hooks see them in the same frame.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace {
using namespace physicstest;

using Strings = std::vector<std::string>;

/// Logs the frame's hooks and the contacts, with the step and frame they arrive in.
class Timeline : public Component {
 public:
  Timeline(std::vector<std::string>* log, Physics2D* physics) : m_log(log), m_physics(physics) {}
  void FixedUpdate() override { m_log->push_back("Fixed " + std::to_string(m_physics->stepCount() + 1)); }
  void Update() override { m_log->push_back("Update"); }
  void LateUpdate() override {
    m_log->push_back("Late");
    if (entered) lateSawEnterInFrame = enterFrame == Time::frameCount;
  }
  void OnTriggerEnter2D(Collider2D&) override {
    m_log->push_back("Enter after step " + std::to_string(m_physics->stepCount()));
    entered = true;
    enterFrame = Time::frameCount;
    steppingDuringHook = m_physics->stepping();
  }

  bool entered = false;
  std::int64_t enterFrame = -1;
  bool lateSawEnterInFrame = false;
  bool steppingDuringHook = true;

 private:
  std::vector<std::string>* m_log;
  Physics2D* m_physics;
};

/// Adds a force in one chosen fixed step and records the velocity each step sees.
class Pusher : public Component {
 public:
  Vec2 force;
  int pushInStep = 3;
  int steps = 0;
  std::vector<float> seenVelocityX;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    seenVelocityX.push_back(rb->velocity().x);
    if (++steps == pushInStep) rb->AddForce(force);
  }
};

class FrameOrder : public PhysicsScene {};

TEST_F(FrameOrder, AForceFromAFixedStepHookActsInThatStepsSimulationOnly) {
  GameObject* ball = Ball("ball", {0, 0}, 0.1f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(2);
  auto* p = ball->AddComponent<Pusher>();
  p->force = {50, 0};
  Step(5);
  const float dv = 50 * Time::kFixedDeltaTime / 2;  // F * step / m
  ASSERT_EQ(p->seenVelocityX.size(), 5u);
  EXPECT_EQ(p->seenVelocityX[2], 0.0f) << "the hook of step 3 adds the force";
  EXPECT_NEAR(p->seenVelocityX[3], dv, 1e-6f) << "step 4 sees what step 3's simulation did";
  EXPECT_NEAR(p->seenVelocityX[4], dv, 1e-6f) << "and the force was used up";
  EXPECT_NEAR(rb->velocity().x, dv, 1e-6f);
}

TEST_F(FrameOrder, ContactsArriveAfterTheSimulationAndPerFrameHooksSeeThem) {
  GameObject* zone = Box("zone", {1, 0}, {1, 1}, std::nullopt, true);
  GameObject* runner = Box("runner", {0.08f, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  auto* rb = runner->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  // Overlapping after the second step's simulation; Box2D finds contacts at the start of each
  // step, so the third step reports it.
  rb->SetVelocity({5, 0});
  auto* t = zone->AddComponent<Timeline>(&log, &physics);
  // Two fixed steps per frame: the contact of a step arrives before the next step's hooks.
  for (int i = 0; i < 2; ++i) world.Frame(2 * Time::kFixedDeltaTime, false);
  EXPECT_EQ(log, (Strings{"Fixed 1", "Fixed 2", "Update", "Late", "Fixed 3", "Enter after step 3", "Fixed 4", "Update",
                          "Late"}));
  EXPECT_FALSE(t->steppingDuringHook);
  EXPECT_TRUE(t->lateSawEnterInFrame);
}

}  // namespace

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/physics/RegisterPhysicsComponents.h"

namespace {
using namespace physicstest;

using Strings = std::vector<std::string>;

class PhysicsBody : public PhysicsScene {};

TEST_F(PhysicsBody, ImpulseActsAtOnceAndGravityScalesPerBody) {
  physics.SetGravity({0, -10});
  GameObject* a = Ball("a", {0, 0}, 0.1f);
  GameObject* b = Ball("b", {5, 0}, 0.1f);
  auto* ra = a->GetComponent<Rigidbody2D>();
  auto* rb = b->GetComponent<Rigidbody2D>();
  ra->SetMass(4);
  rb->SetGravityScale(0.5f);
  ra->AddForce({8, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(ra->velocity().x, 2.0f);
  Step(1);
  EXPECT_NEAR(ra->velocity().y, -10 * Time::kFixedDeltaTime, 1e-5f);  // gravity ignores mass
  EXPECT_NEAR(rb->velocity().y, -5 * Time::kFixedDeltaTime, 1e-5f);
  EXPECT_FLOAT_EQ(ra->mass(), 4.0f);
  EXPECT_FLOAT_EQ(ra->body()->GetMass(), 4.0f);
  // Static and kinematic bodies take no force.
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({0, 0});
  rb->AddForce({100, 0});
  rb->AddForce({100, 0}, ForceMode2D::Impulse);
  Step(1);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

TEST_F(PhysicsBody, KinematicMovePositionArrivesInTheNextStepAndPushesDynamicBodies) {
  GameObject* platform = Box("platform", {0, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
  GameObject* crate = Box("crate", {1.6f, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* rb = platform->GetComponent<Rigidbody2D>();
  rb->MovePosition({0.5f, 0});
  EXPECT_EQ(rb->position(), Vec2(0, 0)) << "nothing moves before the step";
  Step(1);
  EXPECT_NEAR(rb->position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(platform->transform().position().x, 0.5f, 1e-5f);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0)) << "MovePosition keeps the body's own velocity";
  Step(1);
  EXPECT_NEAR(rb->position().x, 0.5f, 1e-5f) << "and does not go on moving";
  EXPECT_GT(crate->transform().position().x, 1.7f) << "the crate in the way was pushed";
}

TEST_F(PhysicsBody, InterpolationRunsBetweenTheLastTwoStatesAndATeleportDoesNotSmear) {
  GameObject* ball = Ball("ball", {0, 0}, 0.1f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({10, 0});
  EXPECT_TRUE(rb->interpolates());
  Step(2);
  EXPECT_NEAR(rb->InterpolatedPosition(0).x, 0.2f, 1e-5f);
  EXPECT_NEAR(rb->InterpolatedPosition(1).x, 0.4f, 1e-5f);
  EXPECT_NEAR(rb->InterpolatedPosition(0.25f).x, 0.25f, 1e-5f);
  EXPECT_NEAR(rb->InterpolatedPosition(7).x, 0.4f, 1e-5f);

  ball->transform().SetPosition({-5, 0});
  EXPECT_NEAR(rb->InterpolatedPosition(0.5f).x, -5.0f, 1e-5f) << "drawn where it was put before any step";
  Step(1);
  EXPECT_NEAR(rb->InterpolatedPosition(0).x, -5.0f, 1e-5f);
  EXPECT_NEAR(rb->InterpolatedPosition(1).x, -4.8f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-5f) << "a teleport keeps the velocity";

  rb->SetBodyType(RigidbodyType2D::Kinematic);
  EXPECT_FALSE(rb->interpolates()) << "kinematic bodies interpolate only when asked to";
  rb->SetInterpolate(true);
  EXPECT_TRUE(rb->interpolates());
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->SetInterpolate(false);
  EXPECT_FALSE(rb->interpolates());
}

TEST_F(PhysicsBody, StaticCollidersAndKinematicBodiesFollowTheirTransforms) {
  GameObject* section = world.CreateGameObject("section");
  GameObject* ground = world.CreateGameObject("ground", &section->transform());
  ground->transform().SetLocalPosition({1, 0});
  ground->AddComponent<BoxCollider2D>();
  GameObject* lift = Box("lift", {0, 5}, {1, 1}, RigidbodyType2D::Kinematic);
  Collider2D* found[4];
  Step(1);
  ASSERT_EQ(physics.OverlapCircle({1, 0}, 0.1f, found), 1);

  section->transform().SetPosition({10, 0});  // moving the parent moves the child collider
  lift->transform().SetPosition({0, 7});
  EXPECT_EQ(physics.OverlapCircle({11, 0}, 0.1f, found), 0) << "physics sees it from the next step";
  physics.SyncTransforms();  // or at once when asked
  EXPECT_EQ(physics.OverlapCircle({11, 0}, 0.1f, found), 1);
  Step(1);
  EXPECT_EQ(physics.OverlapCircle({1, 0}, 0.1f, found), 0);
  ASSERT_EQ(physics.OverlapCircle({11, 0}, 0.1f, found), 1);
  EXPECT_EQ(found[0]->gameObject().name(), "ground");
  EXPECT_NEAR(lift->GetComponent<Rigidbody2D>()->position().y, 7.0f, 1e-6f);
}

// Only what was told it moved is looked at each step: bodies and shapes hung below a moving
// object (the areas that ride with the camera) must be told through every level above them.
TEST_F(PhysicsBody, BodiesAndShapesBelowAMovingObjectFollowItEveryStep) {
  GameObject* rig = world.CreateGameObject("rig");
  GameObject* sweeper = world.CreateGameObject("sweeper", &rig->transform());
  sweeper->transform().SetLocalPosition({0, -2});
  sweeper->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  sweeper->AddComponent<BoxCollider2D>()->SetTrigger(true);
  GameObject* arm = world.CreateGameObject("arm", &rig->transform());
  GameObject* post = world.CreateGameObject("post", &arm->transform());
  post->transform().SetLocalPosition({3, 0});
  post->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  auto* rb = sweeper->GetComponent<Rigidbody2D>();
  Step(1);
  for (int i = 1; i <= 12; ++i) {
    rig->transform().SetPosition({0.13f * static_cast<float>(i), 0.5f});
    if (i == 6) arm->transform().SetLocalRotation(90);  // the post swings round to (0, 3)
    Step(1);
    const Vec2 expected = sweeper->transform().position();
    EXPECT_NEAR(rb->position().x, expected.x, 1e-5f) << "step " << i;
    EXPECT_NEAR(rb->position().y, expected.y, 1e-5f) << "step " << i;
    const Collider2D* hit = physics.OverlapPoint(post->transform().position());
    EXPECT_EQ(hit, post->GetComponent<Collider2D>()) << "step " << i;
  }
  EXPECT_NEAR(post->transform().position().y, 3.5f, 1e-5f);
}

// A body at rest is not written back to its object again, but a body below a moving one is:
// its object is carried by the parent's write-back and must be put back where its own body is.
TEST_F(PhysicsBody, ABodyAtRestBelowAFallingBodyStaysWhereItsOwnBodyIs) {
  GameObject* crate = Box("crate", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
  GameObject* tag = world.CreateGameObject("tag", &crate->transform());
  tag->transform().SetLocalPosition({2, 0});
  auto* rb = tag->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  tag->AddComponent<BoxCollider2D>()->SetTrigger(true);
  for (int i = 1; i <= 10; ++i) {
    Step(1);
    EXPECT_NEAR(tag->transform().position().x, 2.0f, 1e-6f) << "step " << i;
    EXPECT_NEAR(tag->transform().position().y, 5.0f, 1e-5f) << "step " << i;
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-5f) << "step " << i;
  }
  EXPECT_LT(crate->transform().position().y, 4.9f);
}

// A shape below a body that is not simulated does not take part in the steps, but what moved
// meanwhile is placed when the body is simulated again.
TEST_F(PhysicsBody, AShapeMovedWhileItsBodyIsNotSimulatedIsPlacedWhenItIs) {
  GameObject* cart = world.CreateDormant("cart");
  auto* rb = cart->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetSimulated(false);
  GameObject* flag = world.CreateDormant("flag", &cart->transform());
  flag->transform().SetLocalPosition({1, 0});
  auto* box = flag->AddComponent<BoxCollider2D>();
  box->SetSize({0.2f, 0.2f});
  world.Awaken(*cart);
  Step(1);
  flag->transform().SetLocalPosition({4, 0});
  cart->transform().SetPosition({0, 2});
  Step(2);
  EXPECT_EQ(physics.OverlapPoint({4, 2}), nullptr) << "not simulated: not found";
  rb->SetSimulated(true);
  Step(1);
  EXPECT_EQ(physics.OverlapPoint({4, 2}), box);
  EXPECT_EQ(physics.OverlapPoint({1, 0}), nullptr);
  EXPECT_EQ(physics.OverlapPoint({1, 2}), nullptr);
}

// A move target is for the next step: a body switched off at that step drops it, whether the
// target was given before or after it was switched off.
TEST_F(PhysicsBody, AMoveTargetIsDroppedWhenTheBodyIsOffAtTheStep) {
  GameObject* lift = Box("lift", {0, 0}, {1, 0.2f}, RigidbodyType2D::Kinematic);
  auto* rb = lift->GetComponent<Rigidbody2D>();
  rb->MovePosition({0.5f, 0});
  lift->SetActive(false);
  Step(1);
  lift->SetActive(true);
  Step(2);
  EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f) << "given while on, off at the step";
  lift->SetActive(false);
  rb->MovePosition({0.25f, 0});
  Step(1);
  lift->SetActive(true);
  Step(2);
  EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f) << "given while off, off at the step";
  lift->SetActive(false);
  rb->MovePosition({0.75f, 0});
  lift->SetActive(true);
  Step(1);
  EXPECT_NEAR(rb->position().x, 0.75f, 1e-5f) << "on again before the step: it moves";
}

TEST_F(PhysicsBody, ColliderBelowARigidbodyJoinsItsBodyWhicheverWakesFirst) {
  // Collider first, rigid body added afterwards: the collider moves onto the new body.
  GameObject* a = world.CreateGameObject("a");
  auto* ca = a->AddComponent<CircleCollider2D>();
  ASSERT_NE(ca->fixture(), nullptr);
  EXPECT_EQ(ca->fixture()->GetBody()->GetType(), b2_staticBody);
  auto* ra = a->AddComponent<Rigidbody2D>();
  ASSERT_NE(ca->fixture(), nullptr);
  EXPECT_EQ(ca->fixture()->GetBody(), ra->body());
  EXPECT_EQ(ca->attachedRigidbody(), ra);

  // A child collider rides on its parent's body.
  GameObject* child = world.CreateGameObject("child", &a->transform());
  child->transform().SetLocalPosition({1, 0});
  auto* cc = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(cc->fixture()->GetBody(), ra->body());
  Step(10);
  EXPECT_LT(a->transform().position().y, -0.05f);
  EXPECT_NEAR(child->transform().position().y, a->transform().position().y, 1e-5f);
  EXPECT_NEAR(cc->bounds().Center().y, a->transform().position().y, 1e-4f);
}

TEST_F(PhysicsBody, ScaleAndMirroringApplyToShapesAndOffsets) {
  GameObject* go = world.CreateDormant("go");
  go->transform().SetPosition({3, 1});
  go->transform().SetLocalScale({2, 3});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  box->SetOffset({0.5f, 0.5f});
  world.Awaken(*go);
  Rect b = box->bounds();  // centre (4, 2.5), size 2 x 3
  EXPECT_NEAR(b.x, 3.0f, 1e-5f);
  EXPECT_NEAR(b.y, 1.0f, 1e-5f);
  EXPECT_NEAR(b.w, 2.0f, 1e-5f);
  EXPECT_NEAR(b.h, 3.0f, 1e-5f);
  EXPECT_TRUE(box->OverlapPoint({4.9f, 3.9f}));
  go->transform().SetLocalMirror(true);
  Step(1);
  Rect r = box->bounds();
  EXPECT_NEAR(r.x, 1.0f, 1e-5f);
  EXPECT_NEAR(r.Center().x, 2.0f, 1e-5f);
  EXPECT_FALSE(box->OverlapPoint({4.9f, 3.9f}));

  GameObject* ball = world.CreateGameObject("ball");
  ball->transform().SetLocalScale({0.5f, 2});
  auto* circle = ball->AddComponent<CircleCollider2D>();
  EXPECT_NEAR(circle->bounds().w, 2.0f, 1e-5f);  // radius 0.5 times the larger scale
}

// A level item attached under a moving platform rides on the platform's body, and leaves it
// again when it is detached.
TEST_F(PhysicsBody, ReparentedCollidersMoveToTheBodyAboveThem) {
  GameObject* platform = Box("platform", {0, 0}, {2, 0.2f}, RigidbodyType2D::Kinematic);
  GameObject* coin = world.CreateGameObject("coin");
  coin->transform().SetPosition({0, 1});
  auto* c = coin->AddComponent<CircleCollider2D>();
  c->SetRadius(0.1f);
  auto* rb = platform->GetComponent<Rigidbody2D>();
  coin->transform().SetParent(&platform->transform());
  Step(1);
  EXPECT_EQ(c->fixture()->GetBody(), rb->body());
  EXPECT_EQ(c->attachedRigidbody(), rb);
  rb->MovePosition({1, 0});
  Step(1);
  rb->MovePosition({3, 0});  // further than Box2D lets a body travel in one step
  Step(1);
  Collider2D* found[2];
  ASSERT_EQ(physics.OverlapCircle({3, 1}, 0.05f, found), 1);
  EXPECT_EQ(found[0], c);
  EXPECT_NEAR(coin->transform().position().x, 3.0f, 1e-5f);

  coin->transform().SetParent(nullptr);
  Step(1);
  EXPECT_NE(c->fixture()->GetBody(), rb->body());
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  rb->MovePosition({6, 0});
  Step(1);
  EXPECT_EQ(physics.OverlapCircle({3, 1}, 0.05f, found), 1) << "stays where it was left";

  // Moved under the platform again and the platform destroyed before the next step: the coin
  // keeps a shape of its own.
  coin->transform().SetParent(&platform->transform());
  Step(1);
  ASSERT_EQ(c->fixture()->GetBody(), rb->body());
  coin->transform().SetParent(nullptr);
  world.Destroy(platform);
  world.Frame(0.001f, false);  // released in a frame without a physics step
  ASSERT_EQ(world.Find("platform"), nullptr);
  Step(1);
  ASSERT_NE(c->fixture(), nullptr);
  EXPECT_EQ(physics.OverlapCircle(coin->transform().position(), 0.05f, found), 1);
}

// Pooled objects: deactivation switches the body off (no queries, no contacts), reactivation
// switches it on at the place the object was moved to meanwhile.
TEST_F(PhysicsBody, DeactivatedObjectsLeaveThePhysicsAndComeBackWhereTheyArePut) {
  GameObject* crate = Box("crate", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  Collider2D* found[2];
  Step(1);
  ASSERT_EQ(physics.OverlapCircle({0, 0}, 0.1f, found), 1);
  const int bodies = physics.box2dWorld().GetBodyCount();
  crate->SetActive(false);
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.1f, found), 0);
  // Switched off, it is not in Box2D's body list at all (a step walks every body there).
  EXPECT_EQ(rb->body(), nullptr);
  EXPECT_EQ(physics.box2dWorld().GetBodyCount(), bodies - 1);
  crate->transform().SetPosition({6, 0});
  crate->SetActive(true);
  EXPECT_EQ(physics.box2dWorld().GetBodyCount(), bodies);
  EXPECT_EQ(physics.OverlapCircle({6, 0}, 0.1f, found), 1);
  EXPECT_EQ(found[0], crate->GetComponent<Collider2D>());
  EXPECT_NEAR(rb->position().x, 6.0f, 1e-6f);
  rb->SetSimulated(false);
  EXPECT_EQ(physics.OverlapCircle({6, 0}, 0.1f, found), 0);
  rb->SetSimulated(true);
  EXPECT_EQ(physics.OverlapCircle({6, 0}, 0.1f, found), 1);
}

// A body put away keeps what it had: its velocity, its mass, its trigger shape, and a ground
// piece (a collider without a rigid body) leaves Box2D with it.
TEST_F(PhysicsBody, ABodySwitchedOffAndOnKeepsItsVelocityMassAndShapes) {
  GameObject* crate = Box("crate", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
  GameObject* ground = Box("ground", {0, -5}, {4, 1}, std::nullopt);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(4.0f);
  rb->SetVelocity({2, 1});
  Step(1);
  const int bodies = physics.box2dWorld().GetBodyCount();
  crate->SetActive(false);
  ground->SetActive(false);
  EXPECT_EQ(physics.box2dWorld().GetBodyCount(), bodies - 2);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-6f);
  EXPECT_TRUE(rb->IsAwake());
  Step(3);  // nothing moves while away
  crate->SetActive(true);
  ground->SetActive(true);
  EXPECT_EQ(physics.box2dWorld().GetBodyCount(), bodies);
  ASSERT_NE(rb->body(), nullptr);
  EXPECT_FLOAT_EQ(rb->body()->GetMass(), 4.0f);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-6f);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-6f);
  EXPECT_EQ(crate->GetComponent<Collider2D>()->fixture()->GetBody(), rb->body());
  Collider2D* found[2];
  EXPECT_EQ(physics.OverlapCircle({0, -5}, 0.1f, found), 1);
  const float x = crate->transform().position().x;
  Step(50);
  EXPECT_NEAR(crate->transform().position().x, x + 2.0f, 1e-3f);
}

// Box2D lets kinematic bodies meet only dynamic ones; a kinematic body that carries only
// triggers (a collector area) must meet static colliders too, and still not be pushed.
TEST_F(PhysicsBody, KinematicTriggerMeetsStaticCollidersAndIsNotPushed) {
  GameObject* ground = Box("ground", {3, 0}, {1, 1}, std::nullopt);
  GameObject* sweeper = Box("sweeper", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic, true);
  GameObject* crate = Box("crate", {0, 2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  Log(ground, "ground");
  auto* rb = sweeper->GetComponent<Rigidbody2D>();
  rb->SetVelocity({5, 0});
  crate->GetComponent<Rigidbody2D>()->SetVelocity({0, -10});
  Step(60);
  EXPECT_EQ(Transitions(), (Strings{"ground.TriggerEnter:sweeper", "ground.TriggerExit:sweeper"}));
  EXPECT_NEAR(rb->position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 0.0f, 1e-6f) << "no gravity";
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-6f) << "no drag, no push";
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
}

// Box2D tracks no kinematic-static or kinematic-kinematic pairs; with a trigger on either
// side they must still meet (a moving platform passing a static trigger or a collector).
TEST_F(PhysicsBody, KinematicSolidsMeetStaticAndKinematicTriggers) {
  GameObject* zone = Box("zone", {3, 0}, {1, 1}, std::nullopt, true);
  GameObject* gate = Box("gate", {6, 0}, {1, 1}, RigidbodyType2D::Kinematic, true);
  GameObject* mover = Box("mover", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* wall = Box("wall", {4.5f, 0}, {1, 1}, std::nullopt);  // in the way, but solid
  gate->AddComponent<BoxCollider2D>();  // a solid part too: gate is no longer a trigger-only body
  Log(zone, "zone");
  Log(gate, "gate");
  Log(mover, "mover");
  Log(wall, "wall");
  auto* rb = mover->GetComponent<Rigidbody2D>();
  rb->SetVelocity({5, 0});
  Step(28);  // x = 2.8: inside the zone
  EXPECT_EQ(Transitions(), (Strings{"mover.TriggerEnter:zone", "zone.TriggerEnter:mover"}));
  EXPECT_GE(Count("zone.TriggerStay:mover"), 3);
  log.clear();

  mover->SetActive(false);
  mover->SetActive(true);
  Step(1);
  EXPECT_EQ(Transitions(), (Strings{"mover.TriggerExit:zone", "zone.TriggerExit:mover", "mover.TriggerEnter:zone",
                                    "zone.TriggerEnter:mover"}));
  log.clear();
  mover->SetActive(false);
  Step(1);
  EXPECT_EQ(log, Strings{"zone.TriggerExit:mover"});
  mover->SetActive(true);
  log.clear();

  Step(60);  // on through the zone and the gate's trigger, whose solid part it ignores
  EXPECT_EQ(Transitions(), (Strings{"mover.TriggerEnter:zone", "zone.TriggerEnter:mover", "mover.TriggerExit:zone",
                                    "zone.TriggerExit:mover", "gate.TriggerEnter:mover", "mover.TriggerEnter:gate",
                                    "gate.TriggerExit:mover", "mover.TriggerExit:gate"}));
  EXPECT_NEAR(rb->position().x, 8.9f, 1e-3f);
  EXPECT_EQ(Count("wall.TriggerEnter:mover") + Count("wall.CollisionEnter:mover"), 0) << "solids never met";
}

// The physics may go before the World's objects do (teardown order), and a World may have no
// physics at all (tools): bodies then do nothing, and nothing crashes.
TEST(PhysicsLifetime, ComponentsOutliveThePhysicsOrRunWithoutOne) {
  Time::Reset();
  World world;
  auto physics = std::make_unique<Physics2D>(world);
  GameObject* a = world.CreateGameObject("a");
  auto* rb = a->AddComponent<Rigidbody2D>();
  auto* box = a->AddComponent<BoxCollider2D>();
  ASSERT_NE(rb->body(), nullptr);
  physics.reset();
  EXPECT_EQ(rb->body(), nullptr);
  EXPECT_EQ(box->fixture(), nullptr);
  rb->SetVelocity({1, 0});
  rb->AddForce({1, 0});
  a->SetActive(false);
  a->SetActive(true);
  world.Frame(Time::kFixedDeltaTime, false);
  world.Destroy(a);
  world.Frame(Time::kFixedDeltaTime, false);

  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  engine::Log::SetQuiet(true);
  World bare;
  GameObject* b = bare.CreateGameObject("b");
  b->AddComponent<Rigidbody2D>();
  auto* circle = b->AddComponent<CircleCollider2D>();
  bare.Frame(Time::kFixedDeltaTime, false);
  engine::Log::SetQuiet(false);
  engine::Log::SetCapture(false);
  EXPECT_EQ(circle->fixture(), nullptr);
  EXPECT_FALSE(circle->OverlapPoint({0, 0}));
  EXPECT_NEAR(circle->bounds().w, 1.0f, 1e-5f) << "bounds still come from the transform";
  EXPECT_EQ(Physics2D::Of(bare), nullptr);
}

TEST_F(PhysicsBody, TemplatesSetTheTuningValuesAndBadValuesAreReported) {
  RegisterPhysicsComponents();
  Log::SetCapture(true);
  Log::ClearCaptured();
  Log::SetQuiet(true);
  auto json = nlohmann::json::parse(R"({
    "name": "Lantern", "layer": 12,
    "components": [
      { "type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.25,
        "freezeRotation": true, "bullet": true, "linearDrag": 0.5, "interpolate": false },
      { "type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 1], "isTrigger": true, "friction": 0.1 },
      { "type": "CircleCollider2D", "radius": -1, "bounciness": "high" }
    ],
    "children": [ { "name": "Bad", "components": [ { "type": "Rigidbody2D", "bodyType": "Floating", "mass": 0 } ] } ]
    })");
  GameObject* go = Templates::InstantiateJson(world, json, "Templates/Lantern.json");
  Log::SetQuiet(false);
  Log::SetCapture(false);
  ASSERT_NE(go, nullptr);
  auto* rb = go->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.25f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_TRUE(rb->bullet());
  EXPECT_FLOAT_EQ(rb->linearDrag(), 0.5f);
  EXPECT_FALSE(rb->interpolate());
  auto* box = go->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->size(), Vec2(2, 0.5f));
  EXPECT_EQ(box->offset(), Vec2(0, 1));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_FLOAT_EQ(box->friction(), 0.1f);
  EXPECT_EQ(box->fixture()->GetBody(), rb->body());
  auto* circle = go->GetComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(circle->radius(), 0.5f) << "the default stands";
  EXPECT_FLOAT_EQ(circle->bounciness(), 0.0f);
  auto* bad = go->transform().Find("Bad")->gameObject().GetComponent<Rigidbody2D>();
  EXPECT_EQ(bad->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(bad->mass(), 1.0f);

  std::string all;
  for (const auto& line : Log::Captured()) all += line + "\n";
  for (const char* key : {"components[2].radius", "components[2].bounciness", "children[0].components[0].bodyType",
                          "children[0].components[0].mass"})
    EXPECT_NE(all.find(key), std::string::npos) << key << " not reported in:\n" << all;
  EXPECT_NE(all.find("Templates/Lantern.json"), std::string::npos);
}

}  // namespace

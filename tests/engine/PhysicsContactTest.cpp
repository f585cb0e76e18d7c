#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"

namespace {
using namespace physicstest;

using Strings = std::vector<std::string>;

class PhysicsContact : public PhysicsScene {};

// A trigger moving through a static box: one Enter, Stays while inside, one Exit, to both sides.
TEST_F(PhysicsContact, TriggerEnterStayExitSequence) {
  GameObject* wall = Box("wall", {0, 0}, {1, 1}, std::nullopt);
  GameObject* probe = Box("probe", {-2, 0}, {0.2f, 0.2f}, RigidbodyType2D::Dynamic, true);
  auto* rb = probe->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({5, 0});  // 0.1 per step: crosses the 1.2 wide overlap zone in about 12 steps
  Log(wall, "wall");
  Log(probe, "probe");
  Step(60);
  EXPECT_EQ(Transitions(), (Strings{"wall.TriggerEnter:probe", "probe.TriggerEnter:wall", "wall.TriggerExit:probe",
                                    "probe.TriggerExit:wall"}));
  EXPECT_GE(Count("probe.TriggerStay:wall"), 8);
  EXPECT_EQ(Count("probe.TriggerStay:wall"), Count("wall.TriggerStay:probe"));
  // Stays lie strictly between the Enter and the Exit.
  auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
  auto lastStay = log.rend() - std::find(log.rbegin(), log.rend(), "probe.TriggerStay:wall") - 1;
  EXPECT_LT(at("probe.TriggerEnter:wall"), at("probe.TriggerStay:wall"));
  EXPECT_LT(lastStay, at("probe.TriggerExit:wall"));
  EXPECT_EQ(physics.contactPairCount(), 0);
}

TEST_F(PhysicsContact, CollisionReportsTheOtherSideWithNormalsTowardsTheReceiver) {
  GameObject* ground = Box("ground", {0, 0}, {10, 1}, std::nullopt);
  GameObject* ball = Ball("ball", {0, 1.5f}, 0.25f);
  ContactLog* groundLog = Log(ground, "ground");
  ContactLog* ballLog = Log(ball, "ball");
  Step(60);
  ASSERT_EQ(Count("ball.CollisionEnter:ground"), 1);
  ASSERT_EQ(Count("ground.CollisionEnter:ball"), 1);
  EXPECT_GT(Count("ball.CollisionStay:ground"), 10);

  const Collision2D& b = *ballLog->lastCollision;
  EXPECT_EQ(b.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(b.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(b.rigidbody, nullptr);
  EXPECT_EQ(b.gameObject, ground);
  ASSERT_GE(b.contactCount, 1);
  EXPECT_NEAR(b.contacts[0].normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.contacts[0].point.y, 0.5f, 0.02f);
  EXPECT_GT(b.relativeVelocity.y, 1.0f);  // the ground comes up at the falling ball

  const Collision2D& g = *groundLog->lastCollision;
  EXPECT_EQ(g.rigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(g.gameObject, ball);
  EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-4f);
  EXPECT_LT(g.relativeVelocity.y, -1.0f);
  // It rests on the ground.
  EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsContact, LayerMatrixOffMeansNoContactAndNoResponse) {
  physics.IgnoreLayerCollision(8, 9);
  EXPECT_FALSE(physics.GetLayerCollision(9, 8));
  EXPECT_TRUE(physics.GetLayerCollision(8, 8));
  EXPECT_EQ(physics.GetLayerCollisionMask(8), ~LayerMask::Bit(9));
  GameObject* ground = Box("ground", {0, 0}, {10, 1}, std::nullopt, false, 9);
  GameObject* ball = Ball("ball", {0, 1.5f}, 0.25f, false, 8);
  Log(ground, "ground");
  Log(ball, "ball");
  Step(40);
  EXPECT_TRUE(log.empty());
  EXPECT_LT(ball->transform().position().y, -1.0f);  // fell through
}

struct SensorCase {
  bool collide;
  int expectedEnters;
};
class SensorPairs : public PhysicsScene, public ::testing::WithParamInterface<SensorCase> {};

// Box2D reports sensor against sensor; the matrix must decide those pairs too.
TEST_P(SensorPairs, SensorAgainstSensorFollowsTheMatrix) {
  physics.SetLayerCollision(10, 11, GetParam().collide);
  GameObject* a = Box("a", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic, true, 10);
  GameObject* b = Box("b", {0.3f, 0}, {1, 1}, std::nullopt, true, 11);
  a->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Log(a, "a");
  Log(b, "b");
  Step(3);
  EXPECT_EQ(Count("a.TriggerEnter:b"), GetParam().expectedEnters);
  EXPECT_EQ(Count("b.TriggerEnter:a"), GetParam().expectedEnters);
}
INSTANTIATE_TEST_SUITE_P(Matrix, SensorPairs, ::testing::Values(SensorCase{true, 1}, SensorCase{false, 0}));

TEST_F(PhysicsContact, ChangingAnObjectsLayerOrTheMatrixEndsTouchingPairs) {
  Box("zone", {0, 0}, {2, 2}, std::nullopt, true, 3);
  GameObject* body = Box("body", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, false, 3);
  body->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Log(body, "body");
  Step(2);
  ASSERT_EQ(Count("body.TriggerEnter:zone"), 1);
  physics.IgnoreLayerCollision(3, 4);
  body->SetLayer(4);
  Step(2);
  EXPECT_EQ(Count("body.TriggerExit:zone"), 1);
  physics.SetLayerCollision(3, 4, true);
  Step(2);
  EXPECT_EQ(Count("body.TriggerEnter:zone"), 2);
  physics.SetLayerCollision(3, 4, false);
  Step(2);
  EXPECT_EQ(Count("body.TriggerExit:zone"), 2);
}

// Pooled objects are deactivated and reactivated: the other side sees Exit, then Enter again.
TEST_F(PhysicsContact, DeactivationEndsContactsWithExitAndReactivationEntersAgain) {
  GameObject* zone = Box("zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject* coin = Box("coin", {0, 0}, {0.3f, 0.3f}, RigidbodyType2D::Dynamic);
  coin->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Log(zone, "zone");
  Log(coin, "coin");
  Step(2);
  ASSERT_EQ(Transitions(), (Strings{"zone.TriggerEnter:coin", "coin.TriggerEnter:zone"}));
  log.clear();

  coin->SetActive(false);
  EXPECT_TRUE(log.empty()) << "Exit waits for the next delivery";
  Step(1);
  EXPECT_EQ(log, Strings{"zone.TriggerExit:coin"});  // the inactive side hears nothing
  Step(3);
  EXPECT_EQ(log, Strings{"zone.TriggerExit:coin"});
  log.clear();

  coin->transform().SetPosition({0.5f, 0});
  coin->SetActive(true);
  Step(1);
  EXPECT_EQ(Transitions(), (Strings{"zone.TriggerEnter:coin", "coin.TriggerEnter:zone"}));
  EXPECT_NEAR(coin->GetComponent<Rigidbody2D>()->position().x, 0.5f, 1e-6f);
  log.clear();

  // Despawned and spawned again between two steps, still overlapping: a new contact.
  coin->SetActive(false);
  coin->SetActive(true);
  Step(1);
  EXPECT_EQ(Transitions(), (Strings{"zone.TriggerExit:coin", "coin.TriggerExit:zone", "zone.TriggerEnter:coin",
                                    "coin.TriggerEnter:zone"}));
}

// A contact hook that despawns or destroys objects, its own included, breaks nothing.
class Despawner : public Component {
 public:
  GameObject* deactivate = nullptr;
  GameObject* destroy = nullptr;
  void OnTriggerEnter2D(Collider2D&) override {
    if (deactivate) deactivate->SetActive(false);
    if (destroy) world().Destroy(destroy);
  }
};

TEST_F(PhysicsContact, DespawningAndDestroyingFromAContactHookIsSafe) {
  GameObject* hunter = Box("hunter", {0, 0}, {3, 3}, RigidbodyType2D::Kinematic, true);
  GameObject* prey = Box("prey", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  GameObject* doomed = Box("doomed", {0.5f, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  GameObject* watcher = Box("watcher", {0, 0.5f}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  auto* d = hunter->AddComponent<Despawner>();
  d->deactivate = prey;
  d->destroy = doomed;
  Log(hunter, "hunter");
  Log(prey, "prey");
  Log(doomed, "doomed");
  Log(watcher, "watcher");
  ObjectId doomedId = doomed->id();
  Step(1);
  // Whichever pair came first despawned prey: if prey's pair had not been delivered yet, its
  // contact ended before it was reported and hunter hears neither Enter nor Exit of it;
  // otherwise both. Never one without the other.
  const int preyEnters = Count("hunter.TriggerEnter:prey");
  EXPECT_EQ(Count("hunter.TriggerEnter:doomed"), 1);  // destroyed objects stay until the frame ends
  EXPECT_EQ(Count("hunter.TriggerEnter:watcher"), 1);
  EXPECT_EQ(world.Get(doomedId), nullptr);  // released at the end of the frame
  // The destroyed collider's partner heard its Exit when it was released.
  EXPECT_EQ(Count("hunter.TriggerExit:doomed"), 1);
  Step(2);
  EXPECT_EQ(Count("hunter.TriggerExit:prey"), preyEnters);
  EXPECT_EQ(Count("prey.TriggerExit:hunter"), 0);
  EXPECT_EQ(Count("hunter.TriggerExit:watcher"), 0);
  EXPECT_EQ(Count("hunter.TriggerStay:watcher"), 2);
  EXPECT_EQ(physics.contactPairCount(), 1);
}

// A hook that switches its own object off ends the Box2D contact while the other side still
// has to hear about it.
class SelfDespawn : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { gameObject().SetActive(false); }
};

TEST_F(PhysicsContact, ASideThatDespawnsItselfInItsHookLeavesTheOtherSideAConsistentContact) {
  GameObject* ground = Box("ground", {0, 0}, {10, 1}, std::nullopt);  // fixture A: polygons come first
  GameObject* ball = Ball("ball", {0, 0.8f}, 0.25f);
  ground->AddComponent<SelfDespawn>();
  ContactLog* ballLog = Log(ball, "ball");
  Step(10);
  EXPECT_FALSE(ground->activeSelf());
  EXPECT_EQ(Transitions(), (Strings{"ball.CollisionEnter:ground", "ball.CollisionExit:ground"}));
  ASSERT_TRUE(ballLog->lastCollision);
  EXPECT_EQ(ballLog->lastCollision->contactCount, 0) << "the contact was gone by the ball's turn";
  EXPECT_EQ(ballLog->lastCollision->gameObject, ground);
}

// Hooks run after the Box2D step: they may create bodies, which Box2D refuses while stepping.
class Spawner : public Component {
 public:
  Physics2D* physics = nullptr;
  bool sawStepping = true;
  BoxCollider2D* made = nullptr;
  void OnTriggerEnter2D(Collider2D&) override {
    sawStepping = physics->stepping();
    GameObject* go = world().CreateGameObject("spawned");
    go->transform().SetPosition({20, 0});
    made = go->AddComponent<BoxCollider2D>();
  }
};

TEST_F(PhysicsContact, HooksMayCreateBodiesBecauseTheyRunOutsideTheStep) {
  GameObject* zone = Box("zone", {0, 0}, {1, 1}, std::nullopt, true);
  Box("body", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Dynamic)->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* s = zone->AddComponent<Spawner>();
  s->physics = &physics;
  Step(1);
  ASSERT_NE(s->made, nullptr);
  EXPECT_FALSE(s->sawStepping);
  EXPECT_NE(s->made->fixture(), nullptr);
  Collider2D* found[2];
  EXPECT_EQ(physics.OverlapCircle({20, 0}, 0.1f, found), 1);
}

// A collider on a child reports to its own object and to the rigid body's object.
// Pairs nobody listens to cost a look at what their objects listen to; that look must see a
// listener added, or woken, while the pair already touches.
TEST_F(PhysicsContact, AListenerAddedWhileAPairTouchesHearsItsNextStay) {
  GameObject* zone = Box("zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject* coin = Ball("coin", {0, 0}, 0.2f);
  coin->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Step(3);
  EXPECT_TRUE(log.empty());
  Log(zone, "zone");
  Step(1);
  EXPECT_EQ(Count("zone.TriggerStay:coin"), 1);
  // On an object built switched off, the listener wakes with it.
  GameObject* dormant = world.CreateDormant("late");
  dormant->transform().SetParent(&coin->transform(), false);
  auto* box = dormant->AddComponent<BoxCollider2D>();
  box->SetSize({0.1f, 0.1f});
  dormant->AddComponent<ContactLog>(&log, "late");
  world.Awaken(*dormant);
  Step(2);
  EXPECT_GE(Count("late.TriggerStay:zone"), 1);
  EXPECT_EQ(Count("late.TriggerEnter:zone"), 1);
}

// What a pair's sides listen to is remembered per shape for the rigid body it sits on: a shape
// moved under another body is heard by that body's object from its next Stay on.
TEST_F(PhysicsContact, AShapeMovedUnderAListeningBodyIsHeardThere) {
  Box("zone", {0, 0}, {4, 4}, std::nullopt, true);
  GameObject* deaf = world.CreateGameObject("deaf");
  deaf->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* ear = world.CreateGameObject("ear");
  ear->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  Log(ear, "ear");
  GameObject* shape = world.CreateGameObject("shape", &deaf->transform());
  shape->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  Step(3);
  EXPECT_TRUE(log.empty());
  shape->transform().SetParent(&ear->transform());
  Step(2);
  EXPECT_EQ(Count("ear.TriggerStay:zone"), 2);
  EXPECT_EQ(Transitions(), Strings{}) << "the contact goes on across the move";
}

TEST_F(PhysicsContact, ContactsReachTheColliderObjectAndItsRigidbodyObject) {
  GameObject* zone = Box("zone", {0, 0}, {1, 1}, std::nullopt, true);
  GameObject* parent = world.CreateGameObject("parent");
  parent->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* child = world.CreateGameObject("child", &parent->transform());
  child->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  Log(parent, "parent");
  Log(child, "child");
  Log(zone, "zone");
  Step(1);
  EXPECT_EQ(Transitions(), (Strings{"zone.TriggerEnter:child", "child.TriggerEnter:zone", "parent.TriggerEnter:zone"}));
}

// Flipping or scaling an object rebuilds its shape; a contact that goes on stays a Stay.
TEST_F(PhysicsContact, RebuildingAShapeKeepsTheContactGoing) {
  GameObject* zone = Box("zone", {0, 0}, {4, 4}, std::nullopt, true);
  GameObject* body = Box("body", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  body->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  body->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});
  Log(zone, "zone");
  Step(2);
  body->transform().SetLocalMirror(true);
  Step(1);
  body->transform().SetLocalScale({2, 2});
  body->GetComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
  Step(2);
  EXPECT_EQ(Transitions(), Strings{"zone.TriggerEnter:body"});
  EXPECT_EQ(Count("zone.TriggerStay:body"), 4);
  Rect r = body->GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(r.x, -1.0f - 0.4f, 1e-4f);  // offset -0.5 (mirrored) x 2, half size 0.4
  EXPECT_NEAR(r.w, 0.8f, 1e-4f);
}

TEST_F(PhysicsContact, SwitchingATriggerToSolidChangesTheKindOfContact) {
  GameObject* ground = Box("ground", {0, 0}, {4, 1}, std::nullopt, true);
  GameObject* ball = Ball("ball", {0, 0.6f}, 0.25f);
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Log(ball, "ball");
  Step(1);
  ground->GetComponent<Collider2D>()->SetTrigger(false);
  Step(1);
  EXPECT_EQ(Transitions(),
            (Strings{"ball.TriggerEnter:ground", "ball.TriggerExit:ground", "ball.CollisionEnter:ground"}));
}

}  // namespace

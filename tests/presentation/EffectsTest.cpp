// The effects: debris bursts, the three-part explosion's timing, self-returning flip-books, and
// the particle managers frozen with the game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "level/RecycleList.h"
#include "presentation/BreakEffect.h"
#include "presentation/ExplosionEffect.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/MovingAnimatedParticle.h"
#include "presentation/MovingParticleManager.h"
#include "presentation/SimpleParticleAnim.h"
#include "presentation/SmokeParticle.h"
#include "presentation/SmokeParticleManager.h"

namespace {

// Tests run real templates through the pool and look at what it has handed out, so expected counts
// depend on the pool starting empty for each test.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    // A fixed seed makes the random positions and forces the same on each run.
    engine::Random::InitState(7);
    RegisterAllComponents();
    world = std::make_unique<engine::World>();
    physics = std::make_unique<engine::Physics2D>(*world);
    physics->SetGravity({0.0f, 0.0f});  // pieces keep the speed their push gave them
    tweens = std::make_unique<engine::TweenEngine>(*world);
    pool = std::make_unique<engine::ObjectPool>(*world);
    RecycleList::Load().RegisterBins(*pool);
  }
  // The world is cleared while the pool, tweens and physics still exist. They are then released in
  // reverse order of creation, ahead of the world they refer to.
  void TearDown() override {
    world->Clear();
    pool.reset();
    tweens.reset();
    physics.reset();
    world.reset();
    engine::Time::Reset();
    engine::Log::SetQuiet(false);
  }
  // The default step is 0.02 s, so the frame counts in the tests convert directly: 10 frames are
  // 0.2 s.
  void Frames(int n, float dt = engine::Time::kFixedDeltaTime) {
    for (int i = 0; i < n; ++i) world->Frame(dt, false);
  }
  // Finds live pool objects whose template name begins with the prefix; rfind with position 0 can
  // match only at the start. "Debris_" therefore covers the wood, stone and paper pieces together.
  std::vector<engine::GameObject*> Spawned(const std::string& prefix) const {
    std::vector<engine::GameObject*> all, out;
    pool->SpawnedObjects(all);
    for (engine::GameObject* go : all)
      if (go->templateName().rfind(prefix, 0) == 0) out.push_back(go);
    return out;
  }
  // Sets up an emitter at (2, 1) without firing it; the caller starts the burst. The bounds are
  // full widths, so pieces may appear up to 0.2 to the side and 0.1 up or down from that point.
  BreakEffect* Burst(std::vector<std::string> pieces, int count, bool oneEach) {
    engine::GameObject* go = world->CreateGameObject("Burst");
    go->transform().SetPosition({2.0f, 1.0f});
    auto* b = go->AddComponent<BreakEffect>();
    b->breakParticles = std::move(pieces);
    b->spawnCount = count;
    b->forceOneOfEachParticle = oneEach;
    b->spawnBounds = {0.4f, 0.2f};
    return b;
  }
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Physics2D> physics;
  std::unique_ptr<engine::TweenEngine> tweens;
  std::unique_ptr<engine::ObjectPool> pool;
};

// The count of 10 is passed on purpose: with one of each requested, the three templates decide the
// number and the count has no say.
TEST_F(Effects, OneOfEachThrowsEveryTemplateOnceWithTheSameForce) {
  BreakEffect* b = Burst({"Debris_wood_0", "Debris_stone_1", "Debris_paper_2"}, 10, true);
  b->PlayBreakEffect({12.0f, 0.0f});
  const auto pieces = Spawned("Debris_");
  ASSERT_EQ(pieces.size(), 3u);
  for (engine::GameObject* p : pieces) {
    const engine::Vec2 d = p->transform().position() - engine::Vec2{2.0f, 1.0f};
    EXPECT_LE(std::abs(d.x), 0.2f);
    EXPECT_LE(std::abs(d.y), 0.1f);
  }
  Frames(1);
  const engine::Vec2 v0 = pieces[0]->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_GT(v0.x, 0.0f);  // the x given is kept
  EXPECT_GT(v0.y, 0.0f);  // the y drawn from the upward range
  // Equal velocities stand in for equal forces, which works because the pieces respond alike to
  // the same push.
  for (engine::GameObject* p : pieces) {
    const engine::Vec2 v = p->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, v0.x, 1e-4f);
    EXPECT_NEAR(v.y, v0.y, 1e-4f);
  }
}

TEST_F(Effects, RandomPiecesComeInTheirCountEachWithItsOwnForce) {
  Burst({"Debris_wood_0", "Debris_wood_1"}, 6, false)->PlayBreakEffect();
  Frames(1);
  const auto pieces = Spawned("Debris_wood_");
  ASSERT_EQ(pieces.size(), 6u);
  // Counts the pieces whose velocity differs from the first one's. With six pieces the most it can
  // reach is 5; the others are not compared with one another.
  int distinct = 0;
  for (size_t i = 1; i < pieces.size(); ++i)
    distinct += pieces[i]->GetComponent<engine::Rigidbody2D>()->velocity() !=
                pieces[0]->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_EQ(distinct, 5);
}

// A negative count must behave like zero, not wrap round to a huge number or fall back to one of
// each.
TEST_F(Effects, NoCountAndNoOneOfEachThrowsNothing) {
  Burst({"Debris_wood_0"}, 0, false)->PlayBreakEffect();
  Burst({"Debris_wood_0"}, -3, false)->PlayBreakEffect();
  Frames(1);
  EXPECT_TRUE(Spawned("Debris_").empty());
}

TEST_F(Effects, TheExplosionStartsRightThenCentreThenLeft) {
  engine::GameObject* go = pool->Spawn("ExplosionEffect", {0.0f, 0.0f});
  auto* e = go->GetComponent<ExplosionEffect>();
  e->PlayEffect();
  // This asks which animation was last started, not whether it is still running, so a part that
  // has already ended still counts as started.
  auto playing = [](HXSpriteAnimator* a, const char* name) { return a->IsCurrentAnim(name); };
  EXPECT_TRUE(playing(e->m_animatorRight, "explosion_small"));
  EXPECT_FALSE(playing(e->m_animator, "explosion_big"));
  Frames(3);  // 0.06 s
  EXPECT_FALSE(playing(e->m_animator, "explosion_big"));
  Frames(1);  // 0.08 s
  EXPECT_TRUE(playing(e->m_animator, "explosion_big"));
  EXPECT_FALSE(playing(e->m_animatorLeft, "explosion_small"));
  Frames(4);  // 0.16 s
  EXPECT_TRUE(playing(e->m_animatorLeft, "explosion_small"));

  auto* blue = pool->Spawn("BlueExplosionEffect", {0.0f, 0.0f})->GetComponent<ExplosionEffect>();
  blue->PlayEffect();
  // Eight frames are 0.16 s, enough for both delayed parts to have begun. All three parts use the
  // same animation name in this variant.
  Frames(8);
  EXPECT_TRUE(playing(blue->m_animatorRight, "explosion_blue"));
  EXPECT_TRUE(playing(blue->m_animator, "explosion_blue"));
  EXPECT_TRUE(playing(blue->m_animatorLeft, "explosion_blue"));
}

TEST_F(Effects, AHitSparkReturnsItselfWhenItsAnimationEnds) {
  engine::GameObject* go = pool->Spawn("Shuriken_Meets_Rock", {0.0f, 0.0f});
  auto* s = go->GetComponent<SimpleParticleAnim>();
  s->PlayEffect();
  const float length = s->m_animator->GetAnim(s->animName).animLength;
  ASSERT_GT(length, 0.0f);
  // Stops at least one frame short of the end: a length of 0.4 s gives 20 - 1 = 19 frames, or 0.38
  // s. The three frames after it reach 0.44 s, which leaves room for rounding in the division.
  Frames(static_cast<int>(length / engine::Time::kFixedDeltaTime) - 1);
  EXPECT_TRUE(pool->IsSpawned(go));
  Frames(3);
  EXPECT_FALSE(pool->IsSpawned(go));
}

// Takes both managers through 0.2 s of play, a two-second freeze and then the rest of their lives.
// If frozen time counted, both kinds would be gone before the game resumed.
TEST_F(Effects, SmokeAndSparksFreezeWithTheGameAndExpireOnGameTime) {
  engine::GameObject* emitter = world->CreateGameObject("Ninja");
  auto* smoke = emitter->AddComponent<SmokeParticleManager>();
  smoke->particles = {"SmokePuff"};
  auto* sparks = emitter->AddComponent<MovingParticleManager>();
  sparks->particles = {"DiveParticle"};
  smoke->PlaySmoke(3);
  sparks->PlayEffect(4);
  Frames(10);  // 0.2 s
  const auto puffs = Spawned("SmokePuff");
  const auto dots = Spawned("DiveParticle");
  ASSERT_EQ(puffs.size(), 3u);
  ASSERT_EQ(dots.size(), 4u);
  // Position and t are sampled just before the freeze. They are compared exactly afterwards, since
  // a frozen particle must not be touched at all.
  const engine::Vec2 puffAt = puffs[0]->transform().position();
  const float puffT = puffs[0]->GetComponent<SmokeParticle>()->t;
  const engine::Vec2 dotAt = dots[0]->transform().position();
  const float dotT = dots[0]->GetComponent<MovingAnimatedParticle>()->t;
  EXPECT_NEAR(puffT, 0.4f, 1e-3f);  // t grows by 2 per second

  // Only the scale is zero; the world still receives frames with a real dt, so the managers'
  // updates have to respect scaled time.
  engine::Time::timeScale = 0.0f;
  Frames(120, 1.0f / 60.0f);  // two seconds frozen
  EXPECT_EQ(puffs[0]->transform().position(), puffAt);
  EXPECT_EQ(puffs[0]->GetComponent<SmokeParticle>()->t, puffT);
  EXPECT_EQ(dots[0]->transform().position(), dotAt);
  EXPECT_EQ(dots[0]->GetComponent<MovingAnimatedParticle>()->t, dotT);
  EXPECT_EQ(smoke->liveCount(), 3);

  engine::Time::timeScale = 1.0f;
  Frames(20);  // 0.6 s of life: the sparks (0.5 s) are gone, the puffs (1 s) fade
  EXPECT_EQ(sparks->liveCount(), 0);
  EXPECT_TRUE(Spawned("DiveParticle").empty());
  EXPECT_EQ(smoke->liveCount(), 3);
  EXPECT_LT(puffs[0]->GetComponent<engine::SpriteRenderer>()->color().a, 0.85f);
  // 10 + 20 + 25 frames make 1.1 s of game time, past the puffs' one second.
  Frames(25);  // past 1 s of game time
  EXPECT_EQ(smoke->liveCount(), 0);
  EXPECT_TRUE(Spawned("SmokePuff").empty());
}

// The manager still remembers a puff that was returned behind its back and then handed out again
// at the same address, so a check that the object is spawned is not enough to prove ownership.
TEST_F(Effects, AManagerLetsGoOfParticlesACollectorTookBack) {
  engine::GameObject* emitter = world->CreateGameObject("Ninja");
  auto* smoke = emitter->AddComponent<SmokeParticleManager>();
  smoke->particles = {"SmokePuff"};
  smoke->PlaySmoke(1);
  engine::GameObject* puff = Spawned("SmokePuff").at(0);
  pool->Despawn(puff);                                                 // a collector took it
  engine::GameObject* other = pool->Spawn("SmokePuff", {9.0f, 9.0f});  // and it is handed out again
  // The case exists only if the pool reuses the same object; with a different one the later checks
  // would prove nothing.
  ASSERT_EQ(other, puff);
  // 60 frames are 1.2 s, longer than a puff lives, so a manager still holding on would have
  // returned it by now.
  Frames(60);
  EXPECT_EQ(smoke->liveCount(), 0);
  EXPECT_TRUE(pool->IsSpawned(other));  // not returned by the manager that no longer owns it
  EXPECT_EQ(other->transform().position(), (engine::Vec2{9.0f, 9.0f}));
}

}  // namespace

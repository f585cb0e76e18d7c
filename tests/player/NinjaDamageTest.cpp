// Damage, knock-back and death; the death box; the attack; the timed power-ups; the win and the
// continue respawn.
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "player/MagnetPowerUpEffect.h"
#include "player/NinjaDeathBox.h"
#include "player/NinjaScene.h"
#include "player/NinjaWinAnimation.h"
#include "player/ShurikenMeter.h"
#include "presentation/HXSpriteAnimator.h"
#include "progress/UpgradableItem.h"

namespace ninjatest {
namespace {

// Runs the ninja on a long floor and hits it, kills it or powers it up through direct calls and
// key presses, then advances the world in physics steps of 0.02 s and reads the result. A normal
// hit takes its heart inside the call, but the sequence plays out over later steps: hop and
// knock-back, then landing, then either the loss of the run or, in the tutorial, running again.
// Hearts, tutorial mode and power-ups are static state, so a test sets the hearts before it deals
// damage. The base scene must be set up before the floor and the ninja are placed in it.
class NinjaDamage : public NinjaScene {
 protected:
  void SetUp() override {
    NinjaScene::SetUp();
    floor = Block(-20.0f, 80.0f, 0.0f);
    DropNinja(0.0f);
  }
  engine::GameObject* floor = nullptr;
};

// The first two calls come with no step between them and cost one heart together, 3 to 2. Once a
// step has started the sequence, the third call counts again, 2 to 1, although the ninja is still
// being knocked back.
TEST_F(NinjaDamage, AHitDuringTheKnockBackCostsAnotherHeart) {
  PlayerMissionData::SetHealth(3);
  ninja->Damage(false);
  ninja->Damage(false);
  EXPECT_EQ(PlayerMissionData::Health(), 2) << "one heart per physics step at most";
  Step();
  ASSERT_TRUE(ninja->damagePlaying());
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_DAMAGE));
  // The hop shows as upward velocity only after this second step.
  Step();
  EXPECT_GT(ninja->body()->velocity().y, 0.0f) << "the damage hop";
  EXPECT_FLOAT_EQ(ninja->body()->velocity().x, -ninja->m_MaxSpeed) << "knocked back";
  ninja->Damage(false);
  EXPECT_EQ(PlayerMissionData::Health(), 1) << "no invulnerability once the sequence has begun";
}

// The hearts reach 0 inside the call, yet the run goes on until the ninja is back on the ground
// and the damage animation has ended.
TEST_F(NinjaDamage, TheLastHeartEndsTheRunOnlyWhenTheKnockBackEnds) {
  PlayerMissionData::SetHealth(1);
  ninja->Damage(false);
  EXPECT_EQ(PlayerMissionData::Health(), 0);
  Step();  // the hop: velocity zero, then the upward force
  Step();
  int steps = 0;
  // The bound of 300 steps, 6 s, turns a run that never ends into a failed assertion instead of an
  // endless loop.
  while (!ninja->runLost() && steps < 300) {
    EXPECT_FLOAT_EQ(ninja->body()->velocity().x, -ninja->m_MaxSpeed) << "still flying back at step " << steps;
    Step();
    ++steps;
  }
  ASSERT_TRUE(ninja->runLost());
  EXPECT_TRUE(ninja->grounded());
  EXPECT_FALSE(ninja->animator()->GetAnim(Ninja::ANIM_DAMAGE).IsPlaying()) << "the damage animation had ended";
  // More than 5 steps, over 0.1 s, shows that the loss waited for the knock-back.
  EXPECT_GT(steps, 5);
}

TEST_F(NinjaDamage, WithNoGroundTheRunIsLostAfterTheLongestKnockBack) {
  PlayerMissionData::SetHealth(1);
  // With the floor off there is no landing to end the knock-back, which leaves its time limit as
  // the way the run is lost.
  floor->SetActive(false);
  // No pit under the view either: this is about the knock-back running out, not a fall.
  camera->transform().Find("DeathBox")->gameObject().SetActive(false);
  Block(-20.0f, 80.0f, -200.0f);  // far below: the fall outlasts the knock-back
  ninja->Damage(false);
  Step();
  // 3 s of knock-back are 150 steps; the run is lost in the step after damageTime passes 3 s.
  Steps(148);
  // 149 steps, or 2.98 s, have passed since the hit, just short of the limit; the next four steps
  // have to cross it.
  EXPECT_FALSE(ninja->runLost());
  EXPECT_TRUE(StepUntil([&] { return ninja->runLost(); }, 4));
}

TEST_F(NinjaDamage, FallingIntoAPitMeetsTheDeathBoxUnderTheViewAndLosesTheRunAtOnce) {
  PlayerMissionData::SetHealth(3);
  floor->SetActive(false);
  // Out of view within a second of falling, whatever the hearts.
  EXPECT_TRUE(StepUntil([&] { return ninja->runLost(); }, 60));
  // Three hearts drop to none in one go, unlike a normal hit, which takes one.
  EXPECT_EQ(PlayerMissionData::Health(), 0);
}

// The last heart is still spent, but tutorialMode turns the loss into a landing phase. The ninja
// goes from the damage animation to the landing animation and back to the run.
TEST_F(NinjaDamage, InTheTutorialDamageNeverEndsTheRunAndTheNinjaRunsOn) {
  RunState::tutorialMode = true;
  PlayerMissionData::SetHealth(1);
  ninja->Damage(false);
  Step();
  ASSERT_TRUE(StepUntil([&] { return ninja->damageLandPlaying(); }));
  EXPECT_EQ(PlayerMissionData::Health(), 0);
  EXPECT_FALSE(ninja->runLost());
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_DAMAGE_LAND));
  Step();
  EXPECT_FLOAT_EQ(ninja->body()->velocity().x, -ninja->m_MaxSpeed) << "sliding back on the ground";
  // 0.3 s of sliding back, then the run resumes in the stored state.
  ASSERT_TRUE(StepUntil([&] { return !ninja->damageLandPlaying(); }, 20));
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_RUN));
  // 40 steps, 0.8 s, give the ninja time to get from full speed backwards to full speed forwards.
  Steps(40);
  EXPECT_EQ(ninja->state(), NinjaState::Running);
  EXPECT_NEAR(ninja->body()->velocity().x, ninja->m_MaxSpeed, 1e-3f);
}

// The ninja runs into a box placed 0.6 ahead of it. Tutorial mode is on because it spares the
// ninja from normal damage, so a lost run here shows that the box does not take that path.
TEST_F(NinjaDamage, TheDeathBoxKillsAtOnceWhateverTheHeartsAlsoInTheTutorial) {
  RunState::tutorialMode = true;
  PlayerMissionData::SetHealth(3);
  engine::GameObject* pit = world->CreateGameObject("Pit");
  pit->SetLayer(PhysicsLayer::LevelTrigger);
  pit->transform().SetPosition({ninja->transform().position().x + 0.6f, 0.1f});
  // A trigger lets the ninja's body overlap the box instead of being stopped by it.
  pit->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
  pit->AddComponent<NinjaDeathBox>()->m_NinjaLayer = PhysicsLayer::Bit(PhysicsLayer::NinjaBody);
  ASSERT_TRUE(StepUntil([&] { return ninja->runLost(); }, 60));
  EXPECT_EQ(PlayerMissionData::Health(), 0);
  EXPECT_FALSE(ninja->damagePlaying()) << "no knock-back: the run ends at once";
}

// No step runs between the call and the checks: the loss happens inside Damage(true), whereas
// Damage(false) on the last heart waits for the knock-back.
TEST_F(NinjaDamage, InstantKillEndsTheRunAtOnce) {
  PlayerMissionData::SetHealth(3);
  ninja->Damage(true);
  EXPECT_EQ(PlayerMissionData::Health(), 0);
  EXPECT_TRUE(ninja->runLost());
}

TEST_F(NinjaDamage, AHeldFireThrowsOneStarPerThrowAnimationWhileTheMeterHasStars) {
  ShurikenMeter* meter = ninja->shurikenMeter;
  ASSERT_NE(meter, nullptr);
  ASSERT_EQ(meter->m_maxFireCount, 5) << "shuriken level 0";
  int throws = 0;
  int lastThrowStep = 0;
  // Read before the key goes down, so a throw made in the very step of the press still shows as a
  // drop on the first pass of the loop.
  float charge = meter->m_currentChargeTime;
  Step([] { Key("Right", true); });
  for (int i = 0; i < 150; ++i) {
    Step();
    // A throw is recognised by the charge it uses up; the small margin keeps rounding from
    // counting as one.
    if (meter->m_currentChargeTime < charge - 1e-4f) {
      ++throws;
      if (throws > 1) {
        // 0.25 s is 12.5 steps, so the gaps come out as 12 or 13 steps, 0.24 or 0.26 s. The
        // tolerance is therefore one step plus a little for rounding.
        EXPECT_NEAR((i - lastThrowStep) * engine::Time::kFixedDeltaTime, 0.25f, 0.021f) << "one per throw animation";
      }
      lastThrowStep = i;
    }
    charge = meter->m_currentChargeTime;
  }
  // Five throws 0.25 s apart take about a second of the 3 s loop; the rest of the time shows that
  // no sixth follows while the key stays down.
  EXPECT_EQ(throws, 5) << "five stars, and no refill while the throw is held";
  EXPECT_EQ(meter->stars(), 0);
  std::vector<engine::ObjectPool::BinStats> bins;
  pool->Stats(bins);
  int made = 0;
  for (const auto& b : bins)
    if (b.templateName == ninja->shurikenPrefab) made = b.count;
  EXPECT_GE(made, 1) << "the stars come from the pool";
  Step([] { Key("Right", false); });
  // Released: the meter refills (1 s per star-second of charge), so a new press throws again.
  Steps(60);
  Step([] { Key("Right", true); });
  ASSERT_TRUE(StepUntil([&] { return ninja->IsAttacking(); }, 5));
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_SHURIKEN));
}

// The charge is emptied by hand, so the press finds no star. State, animation and attack flag must
// all stay those of a plain run.
TEST_F(NinjaDamage, FiringWithoutChargeDoesNothing) {
  ninja->shurikenMeter->m_currentChargeTime = 0.0f;
  Feed([] { Key("Right", true); });
  EXPECT_FALSE(ninja->IsAttacking());
  EXPECT_TRUE(ninja->animator()->IsCurrentAnim(Ninja::ANIM_RUN));
  EXPECT_EQ(ninja->state(), NinjaState::Running);
}

TEST_F(NinjaDamage, ASecondMagnetRestartsTheTimerAndKeepsTheLoopSoundForTheRun) {
  const auto& item = PlayerStats::PickupMagnetUpgradableItem();
  ASSERT_TRUE(item.has_value());
  const float full =
      item->defaultSeconds + item->multiplierSeconds * static_cast<float>(PlayerStats::PickupMagnetLevel());
  // The timer must outlast the 25 steps, 0.5 s, that pass before the second magnet.
  ASSERT_GT(full, 1.0f);
  engine::AudioSource* loop = ninja->powerupLoopSound;
  ASSERT_NE(loop, nullptr);
  Ninja::SetCoinMagenetOn();
  EXPECT_TRUE(ninja->m_magnetPowerUpEffect->isShowing());
  EXPECT_TRUE(loop->isPlaying());
  Steps(25);
  EXPECT_NEAR(Ninja::coinMagnetTimer, full - 0.5f, 1e-3f);
  Ninja::SetCoinMagenetOn();
  EXPECT_FLOAT_EQ(Ninja::coinMagnetTimer, full) << "restarted, not added";
  // The count goes up with each start, even while the timer is already running, but the single
  // expiry below takes off only one. That leaves 1 and the sound playing, until the win flag
  // clears the count.
  EXPECT_EQ(ninja->powerupLoopCount(), 2);
  // The limit is the full time in steps plus five to spare.
  ASSERT_TRUE(StepUntil([] { return !Ninja::coinMagnetOn; }, static_cast<int>(full / 0.02f) + 5));
  EXPECT_FALSE(ninja->m_magnetPowerUpEffect->isShowing());
  EXPECT_EQ(ninja->powerupLoopCount(), 1);
  EXPECT_TRUE(loop->isPlaying()) << "the loop plays on until another power-up or the run ends";
  ninja->TriggerWinFlag();
  EXPECT_EQ(ninja->powerupLoopCount(), 0);
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(NinjaDamage, TheMagnetPullsCoinsTowardsTheNinja) {
  engine::GameObject* coin = world->CreateGameObject("Coin");
  coin->SetLayer(PhysicsLayer::Pickup);
  const engine::Vec2 start = ninja->transform().position() + engine::Vec2{4.0f, 1.5f};
  coin->transform().SetPosition(start);
  auto* rb = coin->AddComponent<engine::Rigidbody2D>();
  // Without gravity, only the magnet's pull can bring the coin down.
  rb->SetGravityScale(0.0f);
  coin->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
  Ninja::SetCoinMagenetOn();
  Steps(20);
  const engine::Vec2 p = coin->transform().position();
  EXPECT_LT(p.y, start.y) << "pulled down towards the ninja";
  EXPECT_LT(rb->velocity().x - 0.0f, -0.1f) << "pulled back towards the ninja behind it";
}

TEST_F(NinjaDamage, ThePowerUpColourPulsesBetweenItsColours) {
  engine::SpriteRenderer* sprite = ninja->ninjaSprite;
  Ninja::SetSeekersOn();
  // The extremes start at the opposite ends of the range, so the sampled colours alone decide
  // them.
  float minG = 1.0f, maxG = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Frame();
    minG = std::min(minG, sprite->color().g);
    maxG = std::max(maxG, sprite->color().g);
  }
  // White to red: green runs from 1 to the red's 0.25 and back twice a second.
  EXPECT_GT(maxG, 0.9f);
  EXPECT_LT(minG, 0.35f);
  ninja->ResetNinja();
  // The colour is compared after another frame, so a pulse that outlived the reset would show.
  Frame();
  EXPECT_EQ(sprite->color(), ninja->startColor) << "the run's power-ups end with a reset";
  EXPECT_FALSE(Ninja::heatSeekingOn);
}

// The flag and the animation are separate calls. Playing the animation stops the ninja's updates
// and hides its sprite, while another object shows the win; ResetNinja undoes all of this and
// clears the flag.
TEST_F(NinjaDamage, TheWinFlagAndTheWinAnimation) {
  EXPECT_FALSE(Ninja::DidWin());
  ninja->TriggerWinFlag();
  EXPECT_TRUE(Ninja::DidWin());
  Ninja::PlayWinAnimation();
  EXPECT_FALSE(ninja->isUpdating());
  EXPECT_FALSE(ninja->ninjaSprite->enabled());
  ASSERT_NE(ninja->ninjaWinAnimation, nullptr);
  EXPECT_TRUE(ninja->ninjaWinAnimation->gameObject().activeSelf());
  EXPECT_TRUE(ninja->ninjaWinAnimation->m_animator->IsCurrentAnim(NinjaWinAnimation::ANIM_WIN));
  // The win animation keeps playing on a stopped game clock.
  engine::Time::timeScale = 0.0f;
  const int before = ninja->ninjaWinAnimation->m_animator->GetAnim(NinjaWinAnimation::ANIM_WIN).frameIndex();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NE(ninja->ninjaWinAnimation->m_animator->GetAnim(NinjaWinAnimation::ANIM_WIN).frameIndex(), before);
  // timeScale is static, so the clock is started again before the reset is tested.
  engine::Time::timeScale = 1.0f;
  ninja->ResetNinja();
  EXPECT_FALSE(Ninja::DidWin());
  EXPECT_FALSE(ninja->ninjaWinAnimation->gameObject().activeSelf());
  EXPECT_TRUE(ninja->ninjaSprite->enabled());
}

// The run is lost first, so the respawn has to bring back updates, a moving body and a clean
// damage state.
TEST_F(NinjaDamage, TheContinueRespawnFallsAtOnceAndKeepsTheAirJump) {
  PlayerMissionData::SetHealth(1);
  ninja->Damage(false);
  ASSERT_TRUE(StepUntil([&] { return ninja->runLost(); }));
  ninja->ResetNinjaFromContinue({10.0f, 0.8f});
  EXPECT_FALSE(ninja->runLost());
  EXPECT_TRUE(ninja->isUpdating());
  EXPECT_FALSE(ninja->body()->isKinematic());
  EXPECT_EQ(ninja->state(), NinjaState::Jumping) << "Falling, stored as Jumping";
  EXPECT_FALSE(ninja->damagePlaying());
  // No step has run since the respawn, so the position must match exactly.
  EXPECT_EQ(ninja->transform().position(), (engine::Vec2{10.0f, 0.8f}));
  ASSERT_TRUE(StepUntil([&] { return ninja->state() == NinjaState::Running; }, 60));
  // A leftover backward speed would carry the ninja away from 10 during its fall from 0.8 to the
  // floor.
  EXPECT_NEAR(ninja->transform().position().x, 10.0f, 0.5f) << "no old knock-back carried over";
}

}  // namespace
}  // namespace ninjatest

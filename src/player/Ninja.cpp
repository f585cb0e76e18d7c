/*
 * Drives the ninja through a run. FixedUpdate probes the ground, filters the input, then takes one
 * of three paths: knock-back, hurt landing, or Move, which picks the next state. SetState is where
 * a state's force, sound and animation start. Other objects mostly leave requests in flags, such
 * as KillJump and Damage, which the next physics step carries out. The power-up flags and timers
 * are static, so pickups can start them without holding the ninja. A run begins with one of the
 * two reset methods, and nothing steps until m_isUpdating is set.
 */
#include "player/Ninja.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "level/MissionRun.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "player/MagnetPowerUpEffect.h"
#include "player/NinjaInput.h"
#include "player/NinjaWinAnimation.h"
#include "player/PlainShuriken.h"
#include "player/Shuriken.h"
#include "player/ShurikenMeter.h"
#include "player/SlideMeter.h"
#include "presentation/CameraFollow.h"
#include "presentation/HXSpriteAnimate.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/MovingParticleManager.h"
#include "presentation/SmokeParticleManager.h"
#include "progress/DataStorage.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "progress/UpgradableItem.h"
#include "services/MusicManager.h"
#include "services/SoundEffects.h"

// Gives the state text for Report. SetState stores JumpFinish and Falling as Jumping, so a falling
// ninja is reported as Jumping.
const char* NinjaStateName(NinjaState state) {
  switch (state) {
    case NinjaState::NONE:
      return "NONE";
    case NinjaState::Standing:
      return "Standing";
    case NinjaState::Running:
      return "Running";
    case NinjaState::Jumping:
      return "Jumping";
    case NinjaState::DoubleJumping:
      return "DoubleJumping";
    case NinjaState::JumpFinish:
      return "JumpFinish";
    case NinjaState::QuickDown:
      return "QuickDown";
    case NinjaState::Sliding:
      return "Sliding";
    case NinjaState::DamagedInAir:
      return "DamagedInAir";
    case NinjaState::DamagedLand:
      return "DamagedLand";
    case NinjaState::EnemyKillJump:
      return "EnemyKillJump";
    case NinjaState::Idle:
      return "Idle";
    case NinjaState::Falling:
      return "Falling";
    case NinjaState::DiveAttackLand:
      return "DiveAttackLand";
  }
  return "?";
}

// ---------------------------------------------------------------- creation

void Ninja::Deserialize(const engine::Fields& f) {
  f.Get("m_MaxSpeed", m_MaxSpeed);
  f.Get("m_Acceleration", m_Acceleration);
  f.Get("m_JumpForce", m_JumpForce);
  f.Get("m_DiveForce", m_DiveForce);
  f.Get("m_CornerHopForce", m_CornerHopForce);
  f.Get("m_minSlideSpeed", m_minSlideSpeed);
  f.Get("slideForce", m_SlideForce);
  f.GetLayerMask("m_WhatIsGround", m_WhatIsGround);
  f.GetLayerMask("coinLayer", coinLayer);
  f.Get("coinMagnetForce", coinMagnetForce);
  // Update divides by colorDuration, so zero must not get through. The negated test also catches a
  // NaN, which a plain "<= 0" would let pass.
  if (f.Get("colorDuration", colorDuration) && !(colorDuration > 0.0f)) {
    f.Error("colorDuration", "must be above 0; 0.25 is used");
    colorDuration = 0.25f;
  }
  f.Get("shurikenPowerUpColor", shurikenPowerUpColor);
  f.Get("magnetPowerUpColor", magnetPowerUpColor);
  f.Get("startColor", startColor);
  f.Get("shurikenPrefab", shurikenPrefab);
}

void Ninja::Awake() {
  m_blockRoutines.reserve(8);
  // The first ninja to wake becomes the one that the static methods act on; a later one leaves it
  // in place.
  if (!_instance) {
    _instance = this;
    thisTransform = &transform();
  }
  shurikenMeter = GetComponent<ShurikenMeter>();
  slideMeter = GetComponent<SlideMeter>();
  ninjaSprite = GetComponent<engine::SpriteRenderer>();
  m_rigidbody = GetComponent<engine::Rigidbody2D>();
  m_animator = GetComponent<HXSpriteAnimator>();
  if (!m_rigidbody) engine::Log::Errorf("Ninja '{}': no Rigidbody2D on the ninja's object", gameObject().name());
  // Only the x of this position lasts into a fresh run, because SetStartPosition replaces the y
  // when there is a main camera.
  startingPosition = transform().position();
  if (ninjaWinAnimation) ninjaWinAnimation->gameObject().SetActive(false);
  m_isUpdating = false;
  // Kinematic until DoStart or ResetNinjaFromContinue releases the body, so the ninja does not
  // fall before its run begins.
  if (m_rigidbody) m_rigidbody->SetKinematic(true);
}

void Ninja::OnDestroy() {
  // Only the registered ninja clears the statics; destroying another one must not cut off the
  // active ninja.
  if (_instance == this) {
    _instance = nullptr;
    thisTransform = nullptr;
  }
}

// ---------------------------------------------------------------- small helpers

void Ninja::PlayAnim(const char* name, bool ignoreTimeScale) {
  if (m_animator) m_animator->PlayAnim(name, ignoreTimeScale);
}

// GetAnim is asked only once the name is known to be the current animation, so the order of the
// tests matters.
bool Ninja::AnimPlaying(const char* name) {
  return m_animator && m_animator->IsCurrentAnim(name) && m_animator->GetAnim(name).IsPlaying();
}

float Ninja::AnimLength(const char* name) {
  // The length is known only for the current animation, so call PlayAnim first; otherwise the
  // result is 0.
  if (!m_animator || !m_animator->IsCurrentAnim(name)) return 0.0f;
  return std::max(m_animator->GetAnim(name).animLength, 0.0f);
}

engine::Vec2 Ninja::Velocity() const { return m_rigidbody ? m_rigidbody->velocity() : engine::Vec2{}; }
void Ninja::SetVelocity(engine::Vec2 v) {
  if (m_rigidbody) m_rigidbody->SetVelocity(v);
}
void Ninja::AddForce(engine::Vec2 f) {
  if (m_rigidbody) m_rigidbody->AddForce(f);
}

bool Ninja::InAirborneSet() const {
  return m_state == NinjaState::Jumping || m_state == NinjaState::DoubleJumping || m_state == NinjaState::QuickDown ||
         m_state == NinjaState::EnemyKillJump;
}

// Looks for ground at any point, whatever the ninja's speed, and leaves m_Grounded alone. The
// ninja's own colliders are skipped, since its layer may be in the mask.
bool Ninja::ProbeGround(engine::Vec2 at, float radius) {
  engine::Physics2D* physics = engine::Physics2D::Of(world());
  if (!physics) return false;
  const int n = physics->OverlapCircle(at, radius, m_groundOverlapResults, m_WhatIsGround, false);
  for (int i = 0; i < n; ++i)
    if (&m_groundOverlapResults[static_cast<size_t>(i)]->gameObject() != &gameObject()) return true;
  return false;
}

// ---------------------------------------------------------------- the physics step

void Ninja::GroundProbe() {
  engine::Physics2D* physics = engine::Physics2D::Of(world());
  if (!physics || !m_GroundCheck) return;
  const int n = physics->OverlapCircle(m_GroundCheck->position(), k_GroundedRadius, m_groundOverlapResults,
                                       m_WhatIsGround, false);
  for (int i = 0; i < n; ++i) {
    engine::Collider2D* c = m_groundOverlapResults[static_cast<size_t>(i)];
    if (&c->gameObject() == &gameObject()) continue;
    // The first collider that is not the ninja's decides. A rising ninja, say at y speed 3, is not
    // grounded on ordinary ground, which keeps a jump from landing in the step after it starts;
    // the GroundAnyVelocity layer counts even then.
    m_Grounded = Velocity().y <= 0.01f || c->gameObject().layer() == PhysicsLayer::GroundAnyVelocity;
    return;
  }
}

void Ninja::FixedUpdate() {
  // Frozen (the intro, the end screens): no step at all.
  if (!m_isUpdating) return;
  const float dt = engine::Time::deltaTime;

  // Grounded is found again below. The dive's timer runs only while diving, and with the swipe
  // jump control (not the tap) every dive counts as long enough to land as an attack.
  m_Grounded = false;
  // True only for the step in which Move lands a dive, as each new step clears it first.
  m_diveAttackLanded = false;
  if (m_state == NinjaState::QuickDown)
    m_diveTime += dt;
  else
    m_diveTime = 0.0f;
  if (DataStorage::jumpControlSetting() != 0) m_diveTime = 10.0f;

  // Grounded this step, from the ground probe under the feet.
  GroundProbe();

  // A held jump acts once; blocked input is cleared for the other readers.
  m_thisInputState = NinjaInput::inputState;
  // m_lastInputState stays at the jump while it is held. Inputs of jump, jump, none, jump
  // therefore act as jump, none, none, jump: a new press counts only after some other input was
  // seen in between.
  if (m_thisInputState == NinjaInputState::PRESSING_JUMP && m_lastInputState == NinjaInputState::PRESSING_JUMP)
    m_thisInputState = NinjaInputState::NONE;
  else
    m_lastInputState = m_thisInputState;
  // Move reads this shared value again for slides and dives, so clearing it here stops both while
  // the block lasts.
  if (blockInput_) NinjaInput::inputState = NinjaInputState::NONE;

  // The throw let go: the meter stops firing.
  if (!NinjaInput::IsInputAttacking() && shurikenMeter) shurikenMeter->StopFiring();

  // A throw lasts its attack time, then ends in the movement step.
  if (m_attacking) {
    stopAttackInSeconds -= dt;
    // Only a request: Move ends the throw and picks the state that follows it. A hit clears
    // m_attacking instead, because Move does not run during a knock-back.
    if (stopAttackInSeconds <= 0.0f) triggerStopAttack = true;
  }

  // Damage first (knocked back, then landing hurt), else the normal movement step.
  bool skipStopDetection = false;
  if (m_startDamage) {
    m_damagePlaying = true;
    m_attacking = false;
    m_startDamage = false;
    SoundEffects::PlayNinjaDamaged();
    PlayAnim(ANIM_DAMAGE);
    damageTime = 0.0f;
    // The speed is cleared before the upward force, so that each knock-back starts alike whether
    // the ninja was running, falling or rising.
    SetVelocity({0.0f, 0.0f});
    AddForce({0.0f, m_JumpForce});
  } else if (m_damagePlaying) {
    // The backward speed is set again on each step, while the vertical speed is left to the
    // physics so that the ninja rises and drops in an arc.
    SetVelocity({-m_MaxSpeed, Velocity().y});
    damageTime += dt;
    if (!AnimPlaying(ANIM_DAMAGE)) {
      if (!m_Grounded && damageTime <= MAX_DAMAGE_TIME) {
        // The animation is over but the ninja is still in the air, so it keeps flying back.
        // MAX_DAMAGE_TIME ends the wait if no ground is ever found.
        skipStopDetection = true;
      } else {
        damageTime = 0.0f;
        // In the tutorial the ninja gets up again even with no health left.
        if (PlayerMissionData::Health() > 0 || RunState::tutorialMode) {
          m_damagePlaying = false;
          m_damageLandPlaying = true;
          PlayAnim(ANIM_DAMAGE_LAND);
          m_damageLandPlayingDelayTimer = 0.3f;
        } else {
          GameOverLost();
        }
      }
    }
  } else if (m_damageLandPlaying) {
    SetVelocity({-m_MaxSpeed, 0.0f});
    m_damageLandPlayingDelayTimer -= dt;
    if (m_damageLandPlayingDelayTimer <= 0.0f) {
      m_damageLandPlaying = false;
      // Plays the animation without SetState, so m_state is still what it was before the hit and
      // the next Move carries on from there.
      PlayAnim(ANIM_RUN);
    }
  } else {
    Move(1.0f, m_thisInputState);
    // Runs after Move, so it judges the vertical speed and position with this step's landing or
    // jump already handled.
    CornerHop();
  }

  // Compared with lastPosition, which was stored at the end of the previous step, to tell whether
  // the ninja really advanced whatever its velocity says.
  const engine::Vec2 pos = transform().position();
  // Blocked by an obstacle: standing still while running on the ground turns Idle.
  if (!skipStopDetection && m_Grounded && !m_attacking && m_state == NinjaState::Running &&
      std::fabs(pos.x - lastPosition.x) < 0.0001f)
    SetState(NinjaState::Idle);
  // Moving again after being blocked.
  if (m_state == NinjaState::Idle && std::fabs(pos.x - lastPosition.x) > 0.0001f) {
    // Also forced for the next Move, which then enters Running again and returns before it handles
    // jump, slide or throw.
    m_forceNextState = NinjaState::Running;
    SetState(NinjaState::Running);
  }
  // Where the ninja was, for the next step's blocked check.
  lastPosition = pos;

  // Power-ups: the magnet pulls the gold in, the seekers run out after their time.
  if (coinMagnetOn) CoinMagnet(dt);
  if (heatSeekingOn) {
    headSeekingTimer -= dt;
    if (headSeekingTimer <= 0.0f) {
      // Called before the flag is cleared; this also brings back the normal music once no loop is
      // counted.
      StopPowerUpLoop(false);
      heatSeekingOn = false;
    }
  }
}

void Ninja::CornerHop() {
  // Only a ninja that is not rising hops; the probes only look, so that is asked first.
  if (!(Velocity().y <= 0.1f)) return;
  // The hop is for a ninja caught on an edge: the push probe touches ground while none of the
  // ground check points do. If one of them has ground, the ninja stands properly and no force is
  // added.
  if (!groundCheckPush || !ProbeGround(groundCheckPush->position(), kProbeRadius)) return;
  for (engine::Transform* t : groundCheck)
    if (t && ProbeGround(t->position(), kProbeRadius)) return;
  AddForce({0.0f, m_CornerHopForce});
}

void Ninja::CoinMagnet(float dt) {
  engine::Physics2D* physics = engine::Physics2D::Of(world());
  const engine::Vec2 me = m_rigidbody ? m_rigidbody->position() : transform().position();
  if (physics) {
    const int n = physics->OverlapCircle(me, 100.0f, coinColliders, coinLayer);
    for (int i = 0; i < n; ++i) {
      engine::Rigidbody2D* rb = coinColliders[static_cast<size_t>(i)]->attachedRigidbody();
      if (!rb || rb == m_rigidbody) continue;
      // Normalized, so distance does not change the pull, and y counts double to lift or drop gold
      // to the ninja's height sooner. Gold 3 to the right and 4 above gives (-0.6, -0.8), which
      // becomes (-0.6, -1.6) times coinMagnetForce.
      const engine::Vec2 d = (me - rb->position()).Normalized();
      rb->AddForce(engine::Vec2{d.x, 2.0f * d.y} * coinMagnetForce);
    }
  }
  // Counts down even without a physics world, so the magnet still ends on time.
  coinMagnetTimer -= dt;
  if (coinMagnetTimer <= 0.0f) {
    if (m_magnetPowerUpEffect) m_magnetPowerUpEffect->StopEffect();
    StopPowerUpLoop(false);
    coinMagnetOn = false;
  }
}

// ---------------------------------------------------------------- the movement step

void Ninja::Move(float move, NinjaInputState inputState) {
  // Dropping in at the start: no control yet.
  if (m_introFall) return;
  // Kept apart from inputState, in which a held jump is already blanked. Slides need the held
  // value, as they last only while the input is down.
  const NinjaInputState raw = NinjaInput::inputState;

  // The dive's landing ends with its animation.
  if (m_state == NinjaState::DiveAttackLand && !AnimPlaying(ANIM_DIVE_ATTACK_LAND)) SetState(NinjaState::Running);

  // Landing from any airborne state: a long enough dive lands as an attack with a shake.
  if (m_Grounded && InAirborneSet()) {
    // Every landing gives the double jump back, so it can be used once per time in the air.
    m_usedDoubleJump = false;
    SoundEffects::PlayJumpLand();
    if (m_state == NinjaState::QuickDown && m_diveTime >= DIVE_TIME_MIN) {
      // Must be read before SetState, because IsDiveAttack is true only while the state is still
      // QuickDown.
      m_diveAttackLanded = IsDiveAttack();
      if (engine::Camera* cam = engine::Camera::main()) cam->Shake(0.01f, 0.1f);
      SetState(NinjaState::DiveAttackLand);
    } else {
      SetState(NinjaState::Running);
    }
  }

  // The slide ends when the slide input is let go or the slide meter runs dry.
  if (IsSliding() && (raw != NinjaInputState::PRESSING_SLIDE || !slideMeter || !slideMeter->CanSlide())) {
    // The sound and the meter are stopped before the state changes. The check after this one then
    // finds the meter already stopped and does nothing.
    if (slideSoundLoop) slideSoundLoop->Stop();
    if (slideMeter) slideMeter->StopSlide();
    SetState(NinjaState::Running);
  }
  // No longer sliding (another state took over): the meter and its sound stop too.
  if (!IsSliding() && slideMeter && slideMeter->IsSliding()) {
    if (slideSoundLoop) slideSoundLoop->Stop();
    slideMeter->StopSlide();
  }

  // Walking off an edge: nothing under the front or the back probe.
  if (!m_Grounded && !InAirborneSet() &&
      !(m_GroundBackSideCheck && ProbeGround(m_GroundBackSideCheck->position(), kProbeRadius)))
    SetState(NinjaState::Falling);

  // The throw's time is up.
  if (m_attacking && triggerStopAttack) {
    m_attacking = false;
    triggerStopAttack = false;
    // In the air JumpFinish is stored as Jumping, so the ninja stays in the airborne set and can
    // still land or double jump.
    SetState(m_Grounded ? NinjaState::Running : NinjaState::JumpFinish);
  }

  // Running speed: accelerate up to the maximum, except while standing.
  if (m_state != NinjaState::Standing) {
    const engine::Vec2 v = Velocity();
    // The lower limit of 0 removes backward speed left from a knock-back in a single step, after
    // which the ninja speeds up again by m_Acceleration per second.
    const float vx = std::clamp(v.x + m_Acceleration * engine::Time::kFixedDeltaTime, 0.0f, m_MaxSpeed * move);
    SetVelocity({vx, v.y});
  }

  // A state forced from outside (moving again after a block) wins this step.
  if (m_forceNextState != NinjaState::NONE) {
    // Comes after the running speed is set, so a kill jump keeps that forward speed and changes
    // only the vertical one.
    SetState(m_forceNextState);
    m_forceNextState = NinjaState::NONE;
    return;
  }

  // Just landed this step: no other action until the next.
  if (m_Grounded && InAirborneSet()) return;

  // In the air: throw, dive (once taught) and the one double jump.
  if (!m_Grounded && InAirborneSet()) {
    // The throw is checked first and does not return, so a dive or double jump may follow in the
    // same step and replace its animation.
    if (!m_attacking && NinjaInput::IsInputAttacking()) Attack();
    if (tutorialCanDive && m_state != NinjaState::QuickDown && raw == NinjaInputState::PRESSING_SLIDE) {
      SetState(NinjaState::QuickDown);
      // A dive gives the double jump back, so the ninja can break off the dive by jumping once
      // more.
      m_usedDoubleJump = false;
    }
    if (tutorialCanDoubleJump && !m_usedDoubleJump && inputState == NinjaInputState::PRESSING_JUMP &&
        m_state != NinjaState::DoubleJumping) {
      // Walking off an edge is stored as Jumping too, so a ninja that never jumped still has this
      // one jump in the air.
      m_usedDoubleJump = true;
      SetState(NinjaState::DoubleJumping);
    }
    if (InAirborneSet()) return;
  }

  // On the ground: jump, slide (once taught and fast enough, with charge left) and throw.
  if (IsSliding()) return;
  if (inputState == NinjaInputState::PRESSING_JUMP) SetState(NinjaState::Jumping);
  // StartSlide comes last because it starts the meter; it must not be called when the input, the
  // tutorial or the speed rules the slide out.
  if (raw == NinjaInputState::PRESSING_SLIDE && tutorialCanSlide && Velocity().x > m_minSlideSpeed && slideMeter &&
      slideMeter->StartSlide()) {
    SetState(NinjaState::Sliding);
    if (slideSoundLoop) slideSoundLoop->Play();
  }
  if (!m_attacking && NinjaInput::IsInputAttacking()) Attack();
}

void Ninja::ApplyJumpForce(float force) {
  // Clearing the vertical speed first gives the same jump height whether the ninja was falling or
  // rising; otherwise a late double jump would mostly just slow the fall.
  SetVelocity({Velocity().x, 0.0f});
  AddForce({0.0f, force});
}

// Does not check whether the state is already active: entering it again repeats its sound, force
// and effects, so callers must ask only when a change is due.
void Ninja::SetState(NinjaState state) {
  m_state = state;
  switch (state) {
    case NinjaState::Running:
      if (smokeManager) smokeManager->PlaySmoke(5);
      PlayAnim(ANIM_RUN);
      break;
    case NinjaState::Jumping:
      // Cleared at once so that the rest of this step already treats the ninja as airborne;
      // otherwise the checks after Move could still take it for a grounded one.
      m_Grounded = false;
      SoundEffects::PlayJump();
      ApplyJumpForce(m_JumpForce);
      PlayAnim(ANIM_JUMP);
      break;
    case NinjaState::DoubleJumping:
      SoundEffects::PlayJump();
      // Three quarters of a normal jump: with m_JumpForce at 400 the force is 300.
      ApplyJumpForce(0.75f * m_JumpForce);
      PlayAnim(ANIM_ROLL);
      break;
    case NinjaState::JumpFinish:
    case NinjaState::Falling:
      // These two differ from a jump only in their animation. Storing Jumping keeps them within
      // InAirborneSet, which landing and air control depend on.
      m_state = NinjaState::Jumping;
      PlayAnim(ANIM_JUMP_FINISH);
      break;
    case NinjaState::QuickDown:
      // The dive is timed from here. FixedUpdate adds to it on each step, or sets it to 10 for the
      // other jump control.
      m_diveTime = 0.0f;
      SoundEffects::PlaySoundFX(SoundEffects::soundList.ninjaDive);
      SetVelocity({Velocity().x, 0.0f});
      AddForce({0.0f, -m_DiveForce});
      PlayAnim(ANIM_DIVE_ATTACK);
      break;
    case NinjaState::Sliding:
      AddForce({m_SlideForce, 0.0f});
      SoundEffects::PlaySoundFX(SoundEffects::soundList.ninjaSlideStart);
      if (m_slideTrailAnim) m_slideTrailAnim->PlayAnim(ANIM_SLIDE_TRAIL);
      PlayAnim(ANIM_SLIDE);
      break;
    case NinjaState::EnemyKillJump:
      // Each kill jump gives the double jump back, so enemies can be chained without touching the
      // ground.
      m_usedDoubleJump = false;
      m_Grounded = false;
      ApplyJumpForce(m_JumpForce);
      // Each kill jump blocks for its own 0.15 s: a second one does not stretch the first's.
      m_blockRoutines.push_back(StartRoutine(BlockInput(kKillJumpBlockSeconds)));
      PlayAnim(ANIM_ROLL);
      break;
    case NinjaState::Idle:
      PlayAnim(ANIM_STAND);
      break;
    case NinjaState::DiveAttackLand:
      if (diveParticleManager) diveParticleManager->PlayEffect(16);
      PlayAnim(ANIM_DIVE_ATTACK_LAND);
      break;
    case NinjaState::NONE:
    case NinjaState::Standing:
    case NinjaState::DamagedInAir:
    case NinjaState::DamagedLand:
      break;
  }
}

engine::Routine Ninja::BlockInput(float seconds) {
  blockInput_ = true;
  co_await engine::WaitForSeconds{seconds};
  // The first block to end clears the flag for all. With blocks begun at 0.00 and 0.10 s, input is
  // free again at 0.15 s, although the second waits until 0.25 s.
  blockInput_ = false;
  // Blocks all last the same time, so they end in the order they began.
  if (!m_blockRoutines.empty()) m_blockRoutines.erase(m_blockRoutines.begin());
}

// ---------------------------------------------------------------- attack

void Ninja::Attack() {
  // With no shuriken taken, m_attacking stays false, so the throw is tried again on later steps
  // while the input is held.
  if (FireShuriken()) m_attacking = true;
}

bool Ninja::FireShuriken() {
  const bool taken = shurikenMeter && shurikenMeter->Fire();
  if (!taken || !tutorialCanFire) return false;
  PlayAnim(ANIM_SHURIKEN);
  // Read right after PlayAnim, since AnimLength needs the animation to be current. If it is
  // missing the time is 0 and the throw ends on the next step.
  stopAttackInSeconds = AnimLength(ANIM_SHURIKEN);
  engine::ObjectPool* pool = engine::ObjectPool::instance();
  if (pool && !shurikenPrefab.empty()) {
    // Without a fire point the star leaves from the ninja's own position.
    const engine::Vec2 at = firePoint ? firePoint->position() : transform().position();
    if (engine::GameObject* star = pool->Spawn(shurikenPrefab, at)) {
      if (auto* s = star->GetComponent<Shuriken>())
        s->Fire(heatSeekingOn);
      else if (auto* plain = star->GetComponent<PlainShuriken>())
        plain->Fire(heatSeekingOn);
    }
  }
  SoundEffects::PlayStarThrow(heatSeekingOn);
  // True even when no star was spawned, since the charge is spent and the animation is playing.
  return true;
}

void Ninja::StopAttack() {
  // Only asks for the end; Move does it on its next run, so the follow-up state is chosen in one
  // place.
  if (m_attacking) triggerStopAttack = true;
}

// ---------------------------------------------------------------- queries and operations

bool Ninja::IsJumping() const { return InAirborneSet(); }

bool Ninja::IsSliding() const {
  // The slide animation counts as well as the state, so Move still ends a slide properly if the
  // state has changed but the animation has not.
  return m_state == NinjaState::Sliding || (m_animator && m_animator->IsCurrentAnim(ANIM_SLIDE));
}

bool Ninja::IsDiveAttack() const { return m_state == NinjaState::QuickDown && m_diveTime > DIVE_TIME_MIN; }

bool Ninja::DownwardVelocity() const { return Velocity().y < 0.0f; }

// Waits for the next Move rather than acting at once, so a collision callback does not change the
// state in the middle of a step.
void Ninja::KillJump() { m_forceNextState = NinjaState::EnemyKillJump; }

void Ninja::SetMinSpeed() {
  const engine::Vec2 v = Velocity();
  // Raises a slow ninja to full speed but never slows a faster one.
  if (v.x < m_MaxSpeed) SetVelocity({m_MaxSpeed, v.y});
}

void Ninja::Damage(bool instantKill) {
  // A killing hit skips the knock-back and ends the run at once, even when a normal hit is already
  // waiting.
  if (instantKill) {
    PlayerMissionData::PlayerDamaged(true);
    GameOverLost();
    return;
  }
  // Two hits before the next physics step cost health only once; FixedUpdate clears the flag when
  // it starts the knock-back.
  if (m_startDamage) return;
  m_startDamage = true;
  PlayerMissionData::PlayerDamaged(false);
}

void Ninja::GameOverLost() {
  m_runLost = true;
  StopPowerUpLoop(true);
  MissionRun::Current().NinjaLost();
}

void Ninja::TriggerWinFlag() {
  StopPowerUpLoop(true);
  m_winTriggered = true;
}

void Ninja::PlayWinAnimation() {
  Ninja* n = _instance;
  if (!n) return;
  // Stops FixedUpdate first, so no later step gives the ninja speed again behind the win
  // animation.
  n->m_isUpdating = false;
  n->SetVelocity({0.0f, 0.0f});
  if (n->ninjaSprite) n->ninjaSprite->SetEnabled(false);
  if (n->ninjaWinAnimation) {
    n->ninjaWinAnimation->gameObject().SetActive(true);
    n->ninjaWinAnimation->PlayWinAnim();
  }
}

void Ninja::FreezeNinja() { gameObject().SetActive(false); }

int Ninja::Distance() {
  if (!thisTransform) return 0;
  const double x = thisTransform->position().x;
  if (x < 0.0) return 0;
  // Tenths of a unit, rounded down: x of 12.34 gives 123. The double and the cap keep the
  // conversion to int within range.
  const double d = std::trunc(x * 10.0);
  return d >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(d);
}

engine::Vec2 Ninja::NinjaPosition() { return thisTransform ? thisTransform->position() : engine::Vec2{}; }

namespace {
float PowerUpSeconds(const std::optional<UpgradableItem>& item, int level) {
  // With 5 default seconds, 2 per level and level 3, this gives 11 seconds. Without an item the
  // result is 0, and the power-up ends on the next running step.
  return item ? item->defaultSeconds + item->multiplierSeconds * static_cast<float>(level) : 0.0f;
}
}  // namespace

void Ninja::SetCoinMagenetOn() {
  coinMagnetOn = true;
  // Set rather than added to: a second magnet starts the time afresh and does not stack.
  coinMagnetTimer = PowerUpSeconds(PlayerStats::PickupMagnetUpgradableItem(), PlayerStats::PickupMagnetLevel());
  if (Ninja* n = _instance) {
    if (n->m_magnetPowerUpEffect) n->m_magnetPowerUpEffect->PlayEffect();
    n->PlayPowerUpLoop(true);
  }
}

void Ninja::SetSeekersOn() {
  heatSeekingOn = true;
  headSeekingTimer = PowerUpSeconds(PlayerStats::PickupSeekerUpgradableItem(), PlayerStats::PickupSeekerLevel());
  MusicManager::PlayFastInGameMusic();
  if (Ninja* n = _instance) n->PlayPowerUpLoop(false);
}

void Ninja::PlayPowerUpLoop(bool magnet) {
  // Seekers are heard through the faster music and do not use the loop count.
  if (!magnet) {
    MusicManager::PlayFastInGameMusic();
    return;
  }
  // The sound starts only on the first count, so another pickup does not restart it.
  if (m_powerupLoopCount == 0 && powerupLoopSound) powerupLoopSound->Play();
  ++m_powerupLoopCount;
}

void Ninja::StopPowerUpLoop(bool now) {
  m_powerupLoopCount = now ? 0 : m_powerupLoopCount - 1;
  if (m_powerupLoopCount <= 0) {
    // The end of the seekers also comes through here without having raised the count, which can
    // take it to -1; it is set back so the next magnet finds 0 and starts the sound.
    m_powerupLoopCount = 0;
    if (powerupLoopSound) powerupLoopSound->Stop();
    MusicManager::PlayInGameMusic();
  }
}

void Ninja::HideNinja() {
  Ninja* n = _instance;
  if (!n) return;
  if (n->slideSoundLoop) n->slideSoundLoop->Stop();
  if (n->ninjaSprite) n->ninjaSprite->SetEnabled(false);
}

void Ninja::SlideSoundQuickFix() {
  if (_instance && _instance->slideSoundLoop) _instance->slideSoundLoop->Stop();
}

// ---------------------------------------------------------------- life cycle

void Ninja::SetCameraDistance() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !cameraTarget) return;
  const int w = engine::Screen::width();
  // The target goes ahead of the ninja by the world width between half and a third of the screen.
  // At 1920 pixels that is 960 - 640 = 320 pixels, a sixth of the width, so the ninja's place on
  // screen scales with the resolution.
  const float a = cam->ScreenToWorldPoint({static_cast<float>(w / 2), 0.0f}).x;
  const float b = cam->ScreenToWorldPoint({static_cast<float>(w / 3), 0.0f}).x;
  const engine::Vec2 p = cameraTarget->position();
  cameraTarget->SetPosition({transform().position().x + (a - b), p.y});
}

void Ninja::SetStartPosition() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Taken from the camera on each reset, so the ninja starts just past the screen's edge at any
  // resolution or zoom and drops into view.
  startingPosition.y = cam->ScreenToWorldPoint({0.0f, static_cast<float>(engine::Screen::height())}).y + 0.14f;
}

void Ninja::ResetCommon() {
  m_runLost = false;
  m_diveAttackLanded = false;
  m_isUpdating = false;
  m_winTriggered = false;
  m_usedDoubleJump = false;
  triggerStopAttack = false;
  blockInput_ = false;
  m_attacking = false;
  m_startDamage = false;
  m_damagePlaying = false;
  m_damageLandPlaying = false;
  m_forceNextState = NinjaState::NONE;
  stopAttackInSeconds = 0.0f;
  // A block left over from the old run would otherwise wake in the new one, end a newer block
  // early and remove the wrong id from the list.
  for (engine::RoutineId id : m_blockRoutines) StopRoutine(id);
  m_blockRoutines.clear();
  if (shurikenMeter) shurikenMeter->ResetMeter();
  if (slideMeter) slideMeter->ResetMeter();
  if (m_rigidbody) {
    m_rigidbody->SetKinematic(true);
    // A kinematic body keeps moving at its velocity; the old run's knock-back must not carry it.
    m_rigidbody->SetVelocity({0.0f, 0.0f});
  }
}

void Ninja::ResetAt(engine::Vec2 position) {
  ResetCommon();
  transform().SetPosition(position);
  // Without this the first blocked check would compare against where the old run ended.
  lastPosition = position;
  coinMagnetOn = false;
  coinMagnetTimer = 0.0f;
  heatSeekingOn = false;
  headSeekingTimer = 0.0f;
  m_powerupLoopCount = 0;
  if (m_magnetPowerUpEffect) m_magnetPowerUpEffect->StopEffect();
  if (ninjaWinAnimation) ninjaWinAnimation->gameObject().SetActive(false);
  if (ninjaSprite) ninjaSprite->SetEnabled(true);
  // Must follow SetPosition, as the camera target is placed relative to the ninja's new position.
  SetCameraDistance();
}

void Ninja::ResetNinja() {
  SetStartPosition();
  ResetAt(startingPosition);
  // An intro still waiting from an earlier reset would clear m_introFall too soon and give control
  // during the new drop.
  if (m_introRoutine) StopRoutine(m_introRoutine);
  m_introRoutine = StartRoutine(DoStart());
}

engine::Routine Ninja::DoStart() {
  m_introFall = true;
  CameraFollow::ForceUpdate(true);
  PlayAnim(ANIM_STAND, true);
  SetState(NinjaState::Idle);
  // One frame passes with the body still kinematic, so the move to the start is in place before
  // the physics takes over.
  co_await engine::NextFrame{};
  m_isUpdating = true;
  if (m_rigidbody) m_rigidbody->SetKinematic(false);
  SetState(NinjaState::Falling);
  // Move does nothing for these 0.7 seconds, while the physics lets the ninja drop.
  co_await engine::WaitForSeconds{0.7f};
  m_introFall = false;
  // Zero marks the intro as over, so the next ResetNinja does not stop a routine that has already
  // finished.
  m_introRoutine = 0;
}

void Ninja::ResetNinjaFromContinue(engine::Vec2 position) {
  ResetAt(position);
  PlayAnim(ANIM_STAND, true);
  SetState(NinjaState::Idle);
  // Continues without the intro's wait: stepping starts at once, from the position given by the
  // caller.
  m_isUpdating = true;
  if (m_rigidbody) m_rigidbody->SetKinematic(false);
  SetState(NinjaState::Falling);
}

// ---------------------------------------------------------------- per frame

void Ninja::Update() {
  // The trail's looping frames would otherwise stay behind the ninja after the slide.
  if (m_slideTrailSprite) m_slideTrailSprite->SetEnabled(IsSliding());
  if (!ninjaSprite) return;
  // Ping-pong of the game clock over colorDuration, as a fraction 0..1.
  const double period = 2.0 * colorDuration;
  double t = std::fmod(engine::Time::time, period);
  // With colorDuration 0.25 the period is 0.5. At 0.85 s the remainder is 0.35, folded back to
  // 0.15, so the fraction is 0.6 on its way down.
  if (t > colorDuration) t = period - t;
  const float f = static_cast<float>(t / colorDuration);
  engine::Color c = startColor;
  // With both power-ups on, the colour swings between their two colours and leaves startColor out.
  if (coinMagnetOn && heatSeekingOn)
    c = engine::Color::Lerp(magnetPowerUpColor, shurikenPowerUpColor, f);
  else if (heatSeekingOn)
    c = engine::Color::Lerp(startColor, shurikenPowerUpColor, f);
  else if (coinMagnetOn)
    c = engine::Color::Lerp(startColor, magnetPowerUpColor, f);
  ninjaSprite->SetColor(c);
}

nlohmann::json Ninja::Report() const {
  const engine::Vec2 p = transform().position();
  const engine::Vec2 v = Velocity();
  return {{"state", NinjaStateName(m_state)},
          {"position", {p.x, p.y}},
          {"velocity", {v.x, v.y}},
          {"hearts", PlayerMissionData::Health()},
          {"grounded", m_Grounded},
          {"distance", Distance()},
          {"runLost", m_runLost},
          {"animation", CurrentAnimName()}};
}

const char* Ninja::CurrentAnimName() const {
  static constexpr const char* kNames[] = {
      ANIM_RUN,    ANIM_JUMP,        ANIM_ROLL,        ANIM_SLIDE,       ANIM_SHURIKEN,        ANIM_STAND,
      ANIM_DAMAGE, ANIM_DAMAGE_LAND, ANIM_JUMP_FINISH, ANIM_DIVE_ATTACK, ANIM_DIVE_ATTACK_LAND};
  // The animator is asked name by name, so a new animation must be added to kNames to show up in
  // the report; until then the result is an empty string.
  if (m_animator)
    for (const char* n : kNames)
      if (m_animator->IsCurrentAnim(n)) return n;
  return "";
}

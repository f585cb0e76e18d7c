// The player character: a rigid body that runs right by itself and that input makes jump,
// double-jump, slide, dive and throw; its damage, power-up timers and life cycle.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneRef.h"
#include "engine/render/SpriteRenderer.h"
#include "player/MagnetPowerUpEffect.h"
#include "player/NinjaInputState.h"
#include "player/NinjaState.h"
#include "player/NinjaWinAnimation.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/MovingParticleManager.h"
#include "presentation/SmokeParticleManager.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine
class ShurikenMeter;
class SlideMeter;

/// On the ninja's object (layer 13) with NinjaInput, ShurikenMeter, SlideMeter, a Rigidbody2D,
/// its body collider, a SpriteRenderer and an HXSpriteAnimator. Driven by the fixed physics
/// step (movement, probes, timers) and the per-frame call (colour pulse). Input arrives only
/// through NinjaInput's class-wide state; level objects call the public operations, whose
/// effects are picked up at the next physics step.
///
/// Template fields: the tuning values below by name; "m_WhatIsGround" and "coinLayer" (layer
/// masks); "shurikenPrefab" (template name); the child paths "firePoint", "groundCheck" (list),
/// "groundCheckPush", "cameraTarget", "smokeManager", "diveParticleManager", "slideTrail",
/// "magnetEffect", "winAnimation",
/// "powerupLoopSound", "slideSoundLoop"; the colours "shurikenPowerUpColor",
/// "magnetPowerUpColor", "startColor"; "slideForce" (the slide's forward push).
class Ninja : public engine::Component {
 public:
  static constexpr float DIVE_TIME_MIN = 0.02f;
  static constexpr float kKillJumpBlockSeconds = 0.15f;
  static constexpr float k_GroundedRadius = 0.01f;
  static constexpr float MAX_DAMAGE_TIME = 3.0f;
  static constexpr float kProbeRadius = 0.005f;

  static constexpr const char* ANIM_RUN = "ninja_run";
  static constexpr const char* ANIM_JUMP = "ninja_roll";
  static constexpr const char* ANIM_ROLL = "ninja_jump";
  static constexpr const char* ANIM_SLIDE = "ninja_slide";
  static constexpr const char* ANIM_SHURIKEN = "ninja_shuriken";
  static constexpr const char* ANIM_STAND = "ninja_stand";
  static constexpr const char* ANIM_DAMAGE = "ninja_damage";
  static constexpr const char* ANIM_DAMAGE_LAND = "ninja_damage_land";
  static constexpr const char* ANIM_JUMP_FINISH = "ninja_jump_finish";
  static constexpr const char* ANIM_DIVE_ATTACK = "ninja_dive_attack";
  static constexpr const char* ANIM_DIVE_ATTACK_LAND = "ninja_dive_attack_land";
  static constexpr const char* ANIM_SLIDE_TRAIL = "ninja_slide_trail";

  // --- Tuning (world units, seconds, force units of the physics) ---
  float m_MaxSpeed = 10.0f;
  float m_Acceleration = 1.0f;
  float m_JumpForce = 180.0f;
  float m_DiveForce = 220.0f;
  float m_CornerHopForce = 80.0f;
  float m_minSlideSpeed = 1.0f;
  float m_SlideForce = 500.0f;
  std::uint32_t m_WhatIsGround = 0;
  std::uint32_t coinLayer = 0;
  float coinMagnetForce = 15.0f;
  float colorDuration = 0.25f;
  engine::Color shurikenPowerUpColor{1, 0, 0, 1};
  engine::Color magnetPowerUpColor{0, 0, 1, 1};
  engine::Color startColor = engine::Color::White();

  // --- References (template, found at creation) ---
  std::string shurikenPrefab;
  engine::SceneRef<engine::Transform> firePoint{this, "firePoint", "FirePoint"};
  engine::SceneRefList<engine::Transform> groundCheck{this, "groundCheck"};
  engine::SceneRef<engine::Transform> groundCheckPush{this, "groundCheckPush"};
  engine::SceneRef<engine::Transform> cameraTarget{this, "cameraTarget", "CameraTarget"};
  engine::SceneRef<SmokeParticleManager> smokeManager{this, "smokeManager"};
  engine::SceneRef<MovingParticleManager> diveParticleManager{this, "diveParticleManager"};
  ShurikenMeter* shurikenMeter = nullptr;
  SlideMeter* slideMeter = nullptr;
  engine::SceneRef<HXSpriteAnimator> m_slideTrailAnim{this, "slideTrail"};
  /// The trail's sprite: shown only while the ninja slides.
  engine::SceneRef<engine::SpriteRenderer> m_slideTrailSprite{this, "slideTrail"};
  engine::SceneRef<MagnetPowerUpEffect> m_magnetPowerUpEffect{this, "magnetEffect"};
  engine::SceneRef<NinjaWinAnimation> ninjaWinAnimation{this, "winAnimation"};
  engine::SpriteRenderer* ninjaSprite = nullptr;
  engine::SceneRef<engine::AudioSource> powerupLoopSound{this, "powerupLoopSound"};
  engine::SceneRef<engine::AudioSource> slideSoundLoop{this, "slideSoundLoop"};

  // --- Set by the level loader ---
  engine::Vec2 startingPosition;

  // --- Class-wide ---
  static inline Ninja* _instance = nullptr;
  static inline engine::Transform* thisTransform = nullptr;
  static inline bool m_winTriggered = false;
  static inline bool coinMagnetOn = false;
  static inline float coinMagnetTimer = 0.0f;
  static inline bool heatSeekingOn = false;
  static inline float headSeekingTimer = 0.0f;
  static inline bool tutorialCanDoubleJump = true;
  static inline bool tutorialCanFire = true;
  static inline bool tutorialCanSlide = true;
  static inline bool tutorialCanDive = true;
  /// Gives back every move the tutorial withholds (throwing until the shooting card). Called
  /// whenever play leaves the tutorial, however it leaves: its end card, or a story or endless
  /// run started afterwards.
  /// No power-up running, no win, every move allowed, as a fresh process starts (the
  /// process-wide reset; the ninja went with its scene).
  static void ResetProcessState() {
    _instance = nullptr;
    thisTransform = nullptr;
    m_winTriggered = coinMagnetOn = heatSeekingOn = false;
    coinMagnetTimer = headSeekingTimer = 0.0f;
    RestoreTutorialMoves();
  }
  static void RestoreTutorialMoves() {
    tutorialCanDoubleJump = tutorialCanFire = tutorialCanSlide = tutorialCanDive = true;
  }

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

  // --- Operations for other parts of the game ---
  void ResetNinja();
  void ResetNinjaFromContinue(engine::Vec2 position);
  void Damage(bool instantKill);
  void KillJump();
  void SetMinSpeed();
  bool IsJumping() const;
  bool IsSliding() const;
  bool IsDiveAttack() const;
  /// A dive attack that landed in this physics step. The ground probe reaches a little below
  /// the feet, so the landing is often seen in the step before the body meets what it lands on;
  /// a bridge that the landing dive meets then still counts it as the dive attack it was.
  bool DiveAttackLandedThisStep() const { return m_diveAttackLanded; }
  bool DownwardVelocity() const;
  bool IsAttacking() const { return m_attacking; }
  bool IsMoving() const { return m_state != NinjaState::Standing; }
  void StopAttack();
  void TriggerWinFlag();
  static bool DidWin() { return m_winTriggered; }
  static void PlayWinAnimation();
  void FreezeNinja();
  static int Distance();
  static engine::Vec2 NinjaPosition();
  static void SetCoinMagenetOn();
  static void SetSeekersOn();
  static void HideNinja();
  static void SlideSoundQuickFix();
  /// Ends the run as lost (the last heart, a death box).
  void GameOverLost();

  /// State name, position, velocity, hearts, grounded and distance, for the run's report.
  nlohmann::json Report() const;

  // --- Read-outs (tests, HUD, report) ---
  NinjaState state() const { return m_state; }
  bool grounded() const { return m_Grounded; }
  bool usedDoubleJump() const { return m_usedDoubleJump; }
  bool blockInput() const { return blockInput_; }
  bool introFall() const { return m_introFall; }
  bool isUpdating() const { return m_isUpdating; }
  bool damagePlaying() const { return m_damagePlaying; }
  bool damageLandPlaying() const { return m_damageLandPlaying; }
  float diveTime() const { return m_diveTime; }
  int powerupLoopCount() const { return m_powerupLoopCount; }
  /// GameOverLost ran since the last reset.
  bool runLost() const { return m_runLost; }
  engine::Rigidbody2D* body() const { return m_rigidbody; }
  HXSpriteAnimator* animator() const { return m_animator; }
  /// The ninja animation started last ("" for none).
  const char* CurrentAnimName() const;

 private:
  void Move(float move, NinjaInputState inputState);
  void SetState(NinjaState state);
  void ApplyJumpForce(float force);
  bool FireShuriken();
  void Attack();
  bool ProbeGround(engine::Vec2 at, float radius);
  void GroundProbe();
  void CornerHop();
  void CoinMagnet(float dt);
  void ResetCommon();
  /// ResetCommon, then stands at `position` with no power-up running and the camera set.
  void ResetAt(engine::Vec2 position);
  void PlayPowerUpLoop(bool magnet);
  void StopPowerUpLoop(bool now);
  void SetCameraDistance();
  void SetStartPosition();
  engine::Routine DoStart();
  engine::Routine BlockInput(float seconds);
  void PlayAnim(const char* name, bool ignoreTimeScale = false);
  bool AnimPlaying(const char* name);
  float AnimLength(const char* name);
  void SetVelocity(engine::Vec2 v);
  engine::Vec2 Velocity() const;
  void AddForce(engine::Vec2 f);
  bool InAirborneSet() const;

  NinjaState m_state = NinjaState::NONE;
  NinjaState m_forceNextState = NinjaState::NONE;
  bool m_Grounded = false;
  bool m_usedDoubleJump = false;
  NinjaInputState m_lastInputState = NinjaInputState::NONE;
  NinjaInputState m_thisInputState = NinjaInputState::NONE;
  bool m_attacking = false;
  bool triggerStopAttack = false;
  float stopAttackInSeconds = 0.0f;
  bool m_startDamage = false;
  bool m_damagePlaying = false;
  bool m_damageLandPlaying = false;
  float damageTime = 0.0f;
  float m_damageLandPlayingDelayTimer = 0.0f;
  float m_diveTime = 0.0f;
  bool m_diveAttackLanded = false;  // set by the landing of a dive attack, until the next step
  bool m_isUpdating = false;
  bool blockInput_ = false;
  bool m_introFall = true;
  engine::Vec2 lastPosition;
  int m_powerupLoopCount = 0;
  bool m_runLost = false;

  // The foot and rear probes, at fixed places of the template.
  engine::SceneRef<engine::Transform> m_GroundCheck{this, "footProbe", "GroundCheck"};
  engine::SceneRef<engine::Transform> m_GroundBackSideCheck{this, "rearProbe", "GroundCheckBack"};
  engine::Rigidbody2D* m_rigidbody = nullptr;
  HXSpriteAnimator* m_animator = nullptr;
  std::array<engine::Collider2D*, 16> m_groundOverlapResults{};
  std::array<engine::Collider2D*, 32> coinColliders{};
  engine::RoutineId m_introRoutine = 0;
  std::vector<engine::RoutineId> m_blockRoutines;  // the kill jumps' input blocks still running
};

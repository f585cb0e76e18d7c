/*
 * Turns what physics queries find ahead of the ninja into touches fed to the game's input. Frame
 * drives everything in a fixed order: it first advances the touches already down, then answers the
 * continue popup, then takes a fresh View from Look and decides on a throw and a gesture. Finger 0
 * carries swipes and finger 1 throws and the tap on the popup, so a throw can overlap a swipe.
 * Decide and DecideThrow either act in the same frame or start a countdown that later calls of
 * Frame run down. Holds and pauses are counted in frames, not seconds.
 */
#include "game/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameManager.h"
#include "level/PhysicsLayers.h"
#include "objects/BreakableBridge.h"
#include "objects/SpikeDeath.h"
#include "player/Ninja.h"
#include "progress/DataStorage.h"
#include "ui/GamePanel.h"

namespace {
using PhysicsLayer::Bit;
constexpr std::uint32_t kGroundMask =
    Bit(PhysicsLayer::Ground) | Bit(PhysicsLayer::SolidPart) | Bit(PhysicsLayer::GroundAnyVelocity);
constexpr std::uint32_t kHazardMask = Bit(PhysicsLayer::Enemy) | Bit(PhysicsLayer::CannonBall) |
                                      Bit(PhysicsLayer::Obstacle) | Bit(PhysicsLayer::LevelTrigger);
// The swipe scheme of the jump control: a swipe up jumps, a tap does nothing.
constexpr int kSwipeJumpControl = 1;

// Ground that kills: the blades of spikes stand on the ground layer.
bool Deadly(const engine::RaycastHit2D& hit) {
  // The parents are searched too, because the collider that was hit may sit on a child of the
  // object with SpikeDeath. A miss ends the test before the collider is read.
  return hit && hit.collider->gameObject().GetComponentInParent<SpikeDeath>() != nullptr;
}
// A miss and a hit on spikes give the same answer, so Look treats a bed of spikes as a gap.
bool SafeGround(const engine::RaycastHit2D& hit) { return hit && !Deadly(hit); }
}  // namespace

AutoplayBot::AutoplayBot(TouchFeed feed, Skill skill, unsigned seed)
    : m_feed(std::move(feed)), m_skill(skill), m_rng(seed) {
  // The player's setting has to be read before the next line overwrites it; the destructor puts it
  // back.
  m_savedJumpControl = DataStorage::jumpControlSetting();
  DataStorage::SetJumpControl(kSwipeJumpControl);
}

AutoplayBot::~AutoplayBot() { DataStorage::SetJumpControl(m_savedJumpControl); }

nlohmann::json AutoplayBot::Report() const {
  nlohmann::json r = {{"skill", m_skill == Skill::Novice ? "novice" : "full"},
                      {"jumps", m_jumps},
                      {"slides", m_slides},
                      {"dives", m_dives},
                      {"throws", m_throws},
                      {"continuesDeclined", m_continuesDeclined}};
  // The full bot returns from its decisions before any of these counters can change, so they are
  // reported for the novice alone. A missed gesture counts here and not among the jumps, slides or
  // dives, which are counted when a swipe starts.
  if (m_skill == Skill::Novice) {
    r["missed"] = m_missed;
    r["late"] = m_late;
    r["throwsSkipped"] = m_throwsSkipped;
  }
  return r;
}

namespace {
constexpr float kFramesPerSecond = 60.0f;
// Uniform in [0, 1) from the generator's raw 32 bits, the same on every standard library.
float Uniform(std::mt19937& rng) { return static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f); }
}  // namespace

int AutoplayBot::ReactionFrames() {
  // Box-Muller: a normally spread reaction time, never quicker than a tenth of a second.
  const float u1 = std::max(Uniform(m_rng), 1e-6f), u2 = Uniform(m_rng);
  // u1 was kept above zero because the logarithm of zero is minus infinity.
  const float normal = std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
  // With the default values a draw of -4 would give 0.05 s, which the floor raises to 0.1 s.
  float seconds = std::max(0.1f, reactionSeconds + reactionSpreadSeconds * normal);
  if (Uniform(m_rng) < lateChance) {
    seconds += 0.1f + 0.1f * Uniform(m_rng);
    ++m_late;
  }
  // At the defaults an average reaction is 0.25 * 60 = 15 frames, and a late one about 21 to 27.
  return std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

void AutoplayBot::Decide(Gesture g) {
  if (m_skill == Skill::Full) {
    StartSwipe(g, g == Gesture::Jump);
    return;
  }
  m_pending = true;
  m_pendingGesture = g;
  // A missed decision still counts down as None, and while it does RunPending keeps Frame from
  // deciding again.
  if (Uniform(m_rng) < missChance) {
    m_pendingGesture = Gesture::None;
    ++m_missed;
  }
  m_pendingFrames = ReactionFrames();
}

bool AutoplayBot::RunPending() {
  if (!m_pending) return false;
  // A count of 15 set in one frame reaches zero 15 frames later. The frame that starts the swipe
  // also returns true, so Frame makes no second decision in it.
  if (--m_pendingFrames > 0) return true;
  m_pending = false;
  if (m_pendingGesture != Gesture::None && !m_swipeDown)
    StartSwipe(m_pendingGesture, m_pendingGesture == Gesture::Jump);
  return true;
}

void AutoplayBot::StartThrow() {
  const engine::Vec2 screen = engine::Input::screenSize();
  m_feed(1, engine::TouchPhase::Began, {screen.x * 0.75f, screen.y * 0.5f});
  m_fireDown = true;
  m_fireFrames = 0;
  ++m_throws;
}

void AutoplayBot::DecideThrow() {
  if (m_skill == Skill::Full) {
    StartThrow();
    return;
  }
  // Frame calls this in each frame that an enemy is in view and the fire finger is free. Without
  // this return the novice would roll its skip chance again every frame and soon throw at nearly
  // everything.
  if (m_pendingThrowFrames >= 0 || m_throwDecisionCooldown > 0) return;
  if (Uniform(m_rng) < skipThrowChance) {
    // Busy with the ground: this enemy goes unanswered for a while.
    m_throwDecisionCooldown = static_cast<int>(2 * reactionSeconds * kFramesPerSecond);
    ++m_throwsSkipped;
    return;
  }
  m_pendingThrowFrames = ReactionFrames();
}

AutoplayBot::View AutoplayBot::Look(engine::World& world, const Ninja& ninja) const {
  View v;
  engine::Physics2D* physics = engine::Physics2D::Of(world);
  // The default View reports no danger and ground below, so without physics nothing in it asks for
  // a gesture.
  if (!physics) return v;
  const engine::Vec2 feet = ninja.transform().position();
  const engine::Vec2 vel = ninja.body() ? ninja.body()->velocity() : engine::Vec2{3.0f, 0.0f};
  float height = 0.3f, halfWidth = 0.08f;
  if (auto* body = ninja.gameObject().GetComponent<engine::Collider2D>()) {
    const engine::Rect b = body->bounds();
    // The height runs from the feet to the collider's top edge; the minimums keep a tiny collider
    // from collapsing the probes.
    height = std::max(0.1f, b.y + b.h - feet.y);
    halfWidth = std::max(0.02f, b.w * 0.5f);
  }
  // The floor of 2 keeps the probes reaching forward when the ninja is slowed or stopped.
  const float speed = std::max(2.0f, vel.x);
  // The novice reads further ahead by its reaction time, so that its late finger lands about
  // where the full bot's does.
  const float anticipation = m_skill == Skill::Novice ? reactionSeconds : 0.0f;
  // At speed 3 the full bot looks 3 * 0.32 = 0.96 units ahead and the novice 3 * 0.57 = 1.71; the
  // difference of 0.75 is the novice's lead.
  const float reach = speed * (lookaheadSeconds + anticipation);
  const float lead = speed * anticipation;

  // Ground under the path: a gap within reach.
  for (float dx = 0.15f; dx <= reach + 0.2f; dx += 0.1f) {
    // Each ray starts 0.15 above the feet and is 1.2 long, so ground up to 1.05 below them still
    // counts as a step down. One failed probe is enough for a gap.
    if (!SafeGround(physics->Raycast({feet.x + dx, feet.y + 0.15f}, {0.0f, -1.0f}, 1.2f, kGroundMask))) {
      v.gapAhead = true;
      break;
    }
  }
  // Walls: at the feet (jump) and at the head with room below (slide).
  const auto low = physics->Raycast({feet.x + halfWidth, feet.y + 0.06f}, {1.0f, 0.0f}, reach,
                                    kGroundMask | Bit(PhysicsLayer::Obstacle));
  // A slope tilted by 30 degrees has a normal with x = -0.5, so only steeper faces count as walls
  // and gentler ramps are run up. Spikes count whatever their normal.
  v.wallAhead = (low && low.normal.x < -0.5f) || Deadly(low);
  const auto head = physics->Raycast({feet.x + halfWidth, feet.y + height * 0.85f}, {1.0f, 0.0f}, reach,
                                     kGroundMask | Bit(PhysicsLayer::Obstacle));
  // Needs wallAhead already set: something that blocks the feet as well leaves no room to slide.
  v.lowCeiling = head && !v.wallAhead;

  // Landing: ground under where the ninja comes down.
  if (!ninja.grounded()) {
    // Ground a quarter of a second ahead or straight below is enough. On the ground this test is
    // skipped and the field stays true.
    const float landX = feet.x + speed * 0.25f;
    v.groundBelowLanding = SafeGround(physics->Raycast({landX, feet.y}, {0.0f, -1.0f}, 2.5f, kGroundMask)) ||
                           SafeGround(physics->Raycast({feet.x, feet.y}, {0.0f, -1.0f}, 2.5f, kGroundMask));
  }

  // Things ahead: enemies, cannon balls, obstacles and mission targets.
  std::array<engine::Collider2D*, 16> found{};
  // The box is 1.2 longer than the reach, so that enemies can be thrown at before they are near
  // enough to need a jump or slide.
  const float boxW = reach + 1.2f;
  const int n =
      physics->OverlapBox({feet.x + boxW * 0.5f, feet.y + 0.6f}, {boxW, 1.6f}, 0.0f, found, kHazardMask, true);
  for (int i = 0; i < n; ++i) {
    engine::Collider2D* c = found[static_cast<size_t>(i)];
    const int layer = c->gameObject().layer();
    const engine::Rect b = c->bounds();
    if (layer == PhysicsLayer::LevelTrigger) continue;
    const float ahead = b.x - (feet.x + halfWidth);
    // Set before the distance test below, which would otherwise drop the enemies in that extra
    // stretch.
    if (layer == PhysicsLayer::Enemy) v.target = true;
    if (ahead > reach || b.x + b.w < feet.x - halfWidth) continue;
    // The line between sliding and jumping is the collider's bottom edge at 45% of the ninja's
    // height: 0.135 above the feet for a height of 0.3. Obstacles are jumped over at any height.
    if (b.y > feet.y + height * 0.45f && layer != PhysicsLayer::Obstacle)
      v.hazardHigh = true;
    else
      v.hazardLow = true;
  }
  // Below: something to land on with a dive.
  const int below = physics->OverlapBox({feet.x + speed * 0.15f + lead, feet.y - 0.5f}, {0.5f, 1.0f}, 0.0f, found,
                                        Bit(PhysicsLayer::Enemy), true);
  v.hazardBelow = below > 0;

  // Bridges, which only a dive landing on them breaks.
  auto intactBridge = [](engine::Collider2D* c) {
    // Other solid parts share the layer, so the component tells a bridge from them, and a broken
    // one no longer calls for a dive.
    auto* bridge = c->gameObject().GetComponentInParent<BreakableBridge>();
    return bridge && !bridge->broken();
  };
  const int ahead = physics->OverlapBox({feet.x + (reach + 0.6f) * 0.5f, feet.y - 0.1f}, {reach + 0.6f, 0.4f}, 0.0f,
                                        found, Bit(PhysicsLayer::SolidPart), false);
  for (int i = 0; i < ahead; ++i) v.bridgeAhead |= intactBridge(found[static_cast<size_t>(i)]);
  const int under = physics->OverlapBox({feet.x + 0.1f + lead, feet.y - 1.0f}, {0.3f, 2.0f}, 0.0f, found,
                                        Bit(PhysicsLayer::SolidPart), false);
  for (int i = 0; i < under; ++i) v.bridgeBelow |= intactBridge(found[static_cast<size_t>(i)]);
  return v;
}

void AutoplayBot::StartSwipe(Gesture g, bool up) {
  const engine::Vec2 screen = engine::Input::screenSize();
  // The length is set in centimetres so that the swipe covers the same distance on the glass at
  // any pixel density.
  const float len = swipeCm * engine::Input::pixelsPerCm();
  m_swipeStart = {screen.x * 0.25f, screen.y * 0.5f};
  m_swipeEnd = {m_swipeStart.x, m_swipeStart.y + (up ? len : -len)};
  m_feed(0, engine::TouchPhase::Began, m_swipeStart);
  m_swipeDown = true;
  m_swipeFrames = 0;
  m_gesture = g;
  // These are frames until release. Thirty is the longest a slide lasts; Frame shortens it once
  // the way overhead is free.
  m_swipeHold = g == Gesture::Slide ? 30 : 6;
  switch (g) {
    case Gesture::Jump:
      ++m_jumps;
      break;
    case Gesture::Slide:
      ++m_slides;
      break;
    case Gesture::Dive:
      ++m_dives;
      break;
    case Gesture::None:
      break;
  }
}

void AutoplayBot::UpdateFingers() {
  if (m_swipeDown) {
    ++m_swipeFrames;
    // The finger moves in the frame after it went down, so start and end arrive as separate
    // touches in separate frames.
    if (m_swipeFrames == 1)
      m_feed(0, engine::TouchPhase::Moved, m_swipeEnd);
    else if (m_swipeFrames >= m_swipeHold) {
      m_feed(0, engine::TouchPhase::Ended, m_swipeEnd);
      m_swipeDown = false;
      m_gesture = Gesture::None;
      // Frame decides nothing while this is above zero, so the next swipe starts two frames after
      // the release at the earliest.
      m_cooldown = 2;
    }
  } else if (m_cooldown > 0) {
    --m_cooldown;
  }
  if (m_fireDown) {
    // Eight frames held and ten of pause let the full bot throw once in 18 frames while a target
    // stays in view.
    if (++m_fireFrames >= 8) {
      const engine::Vec2 screen = engine::Input::screenSize();
      m_feed(1, engine::TouchPhase::Ended, {screen.x * 0.75f, screen.y * 0.5f});
      m_fireDown = false;
      m_fireCooldown = 10;
    }
  } else if (m_fireCooldown > 0) {
    --m_fireCooldown;
  }
}

void AutoplayBot::AnswerContinue(engine::World& world) {
  // The tap spans two frames. Its release comes before the popup is checked and uses the
  // remembered position, so the finger lifts even if the popup has closed.
  if (m_continueTapDown) {
    m_feed(1, engine::TouchPhase::Ended, m_continueTapAt);
    m_continueTapDown = false;
    return;
  }
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->gamePanel || !gm->gamePanel->continueShowing()) {
    // The wait starts afresh for the next popup.
    m_continueFrames = 0;
    return;
  }
  // Wait for the popup to settle, as a player reads it, then tap "no".
  if (++m_continueFrames != 45 || m_fireDown) return;
  if (auto centre = engine::UIEventSystem::ScreenCentreOf(world, "NoContinueButton")) {
    m_continueTapAt = *centre;
    m_feed(1, engine::TouchPhase::Began, *centre);
    m_continueTapDown = true;
    ++m_continuesDeclined;
  }
}

void AutoplayBot::Frame(engine::World& world) {
  // Both calls stand before the early return below, so that a finger already down is still lifted
  // when the ninja dies, wins or has its input blocked.
  UpdateFingers();
  AnswerContinue(world);
  Ninja* ninja = Ninja::_instance;
  if (!ninja || !ninja->isUpdating() || ninja->blockInput() || Ninja::DidWin()) {
    // Nothing to react to: what was about to be done is forgotten.
    m_pending = false;
    m_pendingThrowFrames = -1;
    return;
  }
  if (m_throwDecisionCooldown > 0) --m_throwDecisionCooldown;
  // Zero still counts as waiting here and -1 means no throw is pending, so a count of 15 throws on
  // the 16th frame.
  if (m_pendingThrowFrames >= 0 && --m_pendingThrowFrames < 0 && !m_fireDown && m_fireCooldown == 0) StartThrow();
  const View v = Look(world, *ninja);

  // Decided before the returns below, so throws go on while a swipe is pending or held.
  if (v.target && !m_fireDown && m_fireCooldown == 0) DecideThrow();
  if (RunPending()) return;
  // Once a slide has run 9 frames with nothing overhead, its hold becomes 10 and UpdateFingers
  // lifts the finger in the next frame.
  if (m_swipeDown || m_cooldown > 0) {
    // A slide is held only while something is still overhead.
    if (m_gesture == Gesture::Slide && m_swipeFrames > 8 && !v.lowCeiling && !v.hazardHigh)
      m_swipeHold = m_swipeFrames + 1;
    return;
  }
  if (ninja->grounded()) {
    // A ninja idle on the ground counts as stuck and jumps even with nothing in view.
    const bool blocked = ninja->state() == NinjaState::Idle;
    if (v.gapAhead || v.wallAhead || v.hazardLow || v.bridgeAhead || blocked)
      Decide(Gesture::Jump);
    else if (v.lowCeiling || v.hazardHigh)
      Decide(Gesture::Slide);
    return;
  }
  // In the air a gap comes first and takes the double jump if it is unused. A bridge below is
  // dived at even while rising, but an enemy needs a fall and ground beneath, so that the dive
  // does not end in a gap.
  const bool falling = ninja->DownwardVelocity();
  if (falling && !v.groundBelowLanding && !ninja->usedDoubleJump())
    Decide(Gesture::Jump);
  else if (v.bridgeBelow || (falling && v.hazardBelow && v.groundBelowLanding))
    Decide(Gesture::Dive);
}

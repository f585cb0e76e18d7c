// The autoplay bot: looks at the level ahead of the ninja with physics queries, as a player
// reads the screen, and plays through the touch input with swipes and taps.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {
class World;
}
class Ninja;

/// Plays with the swipe controls (swipe up jumps, swipe down slides or dives) on the left half
/// and holds the right half to throw, which is the default scheme. The player's jump-control
/// choice is set to swiping while the bot lives and put back afterwards. Every touch goes through
/// `feed`, which the app points at its recorder and engine::Input::FeedTouch.
///
/// Two skills. `Full` reacts in the frame it sees something and never misses: deterministic, it
/// draws no random numbers. `Novice` models a new player: it reads the screen as far ahead as
/// the full bot plus its reaction time, but each gesture lands a reaction time after the decision
/// (0.25 s, give or take a normally spread 0.05 s), one decision in `missChance` is not acted on
/// at all (it notices again only after another reaction time, usually too late), one in
/// `lateChance` comes a further 0.1-0.2 s late, and one sighted enemy in `skipThrowChance` is
/// not thrown at. Its draws come from its own generator, seeded by the run's seed, so the level
/// (drawn from the game's generator) is the same for both skills and a novice run is repeatable.
class AutoplayBot {
 public:
  using TouchFeed = std::function<void(int finger, engine::TouchPhase phase, engine::Vec2 pixels)>;
  enum class Skill { Full, Novice };

  explicit AutoplayBot(TouchFeed feed, Skill skill = Skill::Full, unsigned seed = 0);
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  /// Once a frame, after the input's BeginFrame and before the world's frame.
  void Frame(engine::World& world);

  /// Gestures made so far.
  nlohmann::json Report() const;
  int jumps() const { return m_jumps; }

  /// Lookahead in seconds of running time, and the swipe's length in centimetres.
  float lookaheadSeconds = 0.32f;
  float swipeCm = 3.0f;

  /// The novice's reaction time and its spread (seconds), and its chances of a missed, a late
  /// input and an enemy not thrown at.
  float reactionSeconds = 0.25f;
  float reactionSpreadSeconds = 0.05f;
  float missChance = 0.05f;
  float lateChance = 0.10f;
  float skipThrowChance = 0.25f;

  Skill skill() const { return m_skill; }

 private:
  enum class Gesture { None, Jump, Slide, Dive };
  struct View {
    bool gapAhead = false;     // no ground under the feet within the lookahead
    bool wallAhead = false;    // something solid at foot height
    bool lowCeiling = false;   // something at head height with room below it
    bool hazardHigh = false;   // an enemy or ball to slide under
    bool hazardLow = false;    // an enemy, ball or spike to jump over
    bool target = false;       // something to throw at
    bool hazardBelow = false;  // something to dive onto
    bool groundBelowLanding = true;
    bool bridgeAhead = false;  // an unbroken bridge to jump up and dive onto
    bool bridgeBelow = false;
  };

  View Look(engine::World& world, const Ninja& ninja) const;
  void StartSwipe(Gesture g, bool up);
  void UpdateFingers();
  /// The continue offer: declined with a tap on its "no" button once it has shown a moment.
  void AnswerContinue(engine::World& world);

  /// Acts on a decision: at once for the full bot, after the reaction time for the novice.
  void Decide(Gesture g);
  void DecideThrow();
  void StartThrow();
  /// The novice's decisions waiting for its finger; true while one is pending.
  bool RunPending();
  int ReactionFrames();

  TouchFeed m_feed;
  Skill m_skill = Skill::Full;
  std::mt19937 m_rng;
  // The novice's pending swipe (None for a missed one, which still takes its reaction time) and
  // throw: frames left until the finger moves.
  bool m_pending = false;
  Gesture m_pendingGesture = Gesture::None;
  int m_pendingFrames = 0;
  int m_pendingThrowFrames = -1;
  int m_throwDecisionCooldown = 0;
  int m_missed = 0, m_late = 0, m_throwsSkipped = 0;
  int m_savedJumpControl = 0;
  // Finger 0: swipes. Frames since it went down, frames to hold, whether it is down.
  bool m_swipeDown = false;
  int m_swipeFrames = 0;
  int m_swipeHold = 0;
  engine::Vec2 m_swipeStart, m_swipeEnd;
  Gesture m_gesture = Gesture::None;
  int m_cooldown = 0;
  // Finger 1: the fire area.
  bool m_fireDown = false;
  int m_fireFrames = 0;
  int m_fireCooldown = 0;
  int m_continueFrames = 0;
  bool m_continueTapDown = false;
  engine::Vec2 m_continueTapAt;
  int m_jumps = 0, m_slides = 0, m_dives = 0, m_throws = 0, m_continuesDeclined = 0;
};

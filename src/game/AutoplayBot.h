// The autoplay bot: looks at the level ahead of the ninja with physics queries, as a player
// reads the screen, and plays through the touch input with swipes and taps.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {
class World;
}
class Ninja;

/// Plays with the swipe controls (swipe up jumps, swipe down slides or dives) on the left half
/// and holds the right half to throw, which is the default scheme. The player's jump-control
/// choice is set to swiping while the bot lives and put back afterwards. Every touch goes through
/// `feed`, which the app points at its recorder and engine::Input::FeedTouch. Deterministic: it
/// draws no random numbers.
class AutoplayBot {
 public:
  using TouchFeed = std::function<void(int finger, engine::TouchPhase phase, engine::Vec2 pixels)>;

  explicit AutoplayBot(TouchFeed feed);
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

 private:
  enum class Gesture { None, Jump, Slide, Dive };
  struct View {
    bool gapAhead = false;       // no ground under the feet within the lookahead
    bool wallAhead = false;      // something solid at foot height
    bool lowCeiling = false;     // something at head height with room below it
    bool hazardHigh = false;     // an enemy or ball to slide under
    bool hazardLow = false;      // an enemy, ball or spike to jump over
    bool target = false;         // something to throw at
    bool hazardBelow = false;    // something to dive onto
    bool groundBelowLanding = true;
    bool bridgeAhead = false;    // an unbroken bridge to jump up and dive onto
    bool bridgeBelow = false;
  };

  View Look(engine::World& world, const Ninja& ninja) const;
  void StartSwipe(Gesture g, bool up);
  void UpdateFingers();
  /// The continue offer: declined with a tap on its "no" button once it has shown a moment.
  void AnswerContinue(engine::World& world);

  TouchFeed m_feed;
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

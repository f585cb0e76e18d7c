/*
 * Follows one finger from a start point and raises an event when its travel is long and straight
 * enough. Update picks the finger and restarts or tests it, TestForSwipe judges distance and
 * direction, and SwipeEvent passes the result to the subscribers. _activeTouchID and
 * _didCompleteDetection carry the tracking from one frame to the next.
 */
#include "player/SwipeDetector.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/input/Input.h"

int SwipeDetector::SwipeEvent::Subscribe(SwipeHandler handler) {
  const int key = m_nextKey++;
  m_handlers.emplace_back(key, std::move(handler));
  return key;
}

void SwipeDetector::SwipeEvent::Unsubscribe(int key) {
  for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
    if (it->first == key) {
      m_handlers.erase(it);
      return;
    }
}

// A handler unsubscribed during the raise is still called by it, since the loop runs over the
// copy; one subscribed meanwhile is first called by the next raise.
void SwipeDetector::SwipeEvent::Raise(SwipeDirection direction, int fingerId) {
  // Handlers may change the subscriptions; raise to the ones subscribed now, from a copy whose
  // storage is kept between swipes so that a swipe allocates nothing (a handler that raises
  // again gets a copy of its own).
  if (m_raising) {
    const auto handlers = m_handlers;
    for (const auto& [key, handler] : handlers)
      if (handler) handler(direction, fingerId);
    return;
  }
  m_raising = true;
  m_raisingCopy.assign(m_handlers.begin(), m_handlers.end());
  for (const auto& [key, handler] : m_raisingCopy)
    if (handler) handler(direction, fingerId);
  m_raisingCopy.clear();
  m_raising = false;
}

void SwipeDetector::Deserialize(const engine::Fields& fields) {
  fields.GetEnum(
      "swipeDetectScreen", swipeDetectScreen,
      {{"All", SwipeDetectScreen::All}, {"Left", SwipeDetectScreen::Left}, {"Right", SwipeDetectScreen::Right}});
  fields.Get("_minimumDistance", _minimumDistance);
  fields.Get("_allowedVariance", _allowedVariance);
  // The mask drops bits that name no direction: 31 becomes 23.
  int swipes = static_cast<int>(_swipesToDetect);
  if (fields.Get("_swipesToDetect", swipes)) _swipesToDetect = static_cast<SwipeDirection>(swipes & 23);
}

// The midpoint belongs to both halves: for a width of 1000, x = 500 is inside for Left and for
// Right.
bool SwipeDetector::InSwipeArea(SwipeDetectScreen scheme, float x, float screenWidth) {
  switch (scheme) {
    case SwipeDetectScreen::Left:
      return x <= 0.5f * screenWidth;
    case SwipeDetectScreen::Right:
      return x >= 0.5f * screenWidth;
    case SwipeDetectScreen::All:
      break;
  }
  return true;
}

void SwipeDetector::StartTracking(const engine::Touch& touch) {
  _swipeDetectionState = _swipesToDetect;
  _startPoint = touch.position;
  _didCompleteDetection = false;
  _activeTouchID = touch.fingerId;
}

void SwipeDetector::Update() {
  const float width = engine::Input::screenSize().x;
  bool trackedListed = false;
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    if (_activeTouchID != -1 && touch.fingerId != _activeTouchID) continue;
    if (!InSwipeArea(swipeDetectScreen, touch.position.x, width)) continue;
    // After a completed swipe, tracking restarts from the finger's present position, so a finger
    // kept down can swipe again without lifting.
    if (touch.phase == engine::TouchPhase::Began || _didCompleteDetection) {
      StartTracking(touch);
    } else if (touch.fingerId == _activeTouchID) {
      if (TestForSwipe(touch)) {
        _didCompleteDetection = true;
        onSwipeDeteced.Raise(completedSwipeDirection, touch.fingerId);
        _activeTouchID = -1;
      } else {
        // Each frame starts from every direction again; only the test's own frame rules one out.
        _swipeDetectionState = _swipesToDetect;
      }
    }
    if (_activeTouchID == touch.fingerId) trackedListed = true;
  }
  // The tracked finger was lifted or has left the swipe area. Coming back does not resume the
  // swipe; a new touch has to begin.
  if (!trackedListed) _activeTouchID = -1;
}

bool SwipeDetector::TestForSwipe(const engine::Touch& touch) {
  const engine::Vec2 d = touch.deltaPosition;
  // The sign of this frame's movement settles the direction, while the distance is measured from
  // the start point.
  auto ruleOut = [this](SwipeDirection dir) { _swipeDetectionState = _swipeDetectionState & ~dir; };
  if (d.x > 0) ruleOut(SwipeDirection::Left);
  if (d.x < 0) ruleOut(SwipeDirection::Right);
  if (d.y < 0) ruleOut(SwipeDirection::Up);
  if (d.y > 0) ruleOut(SwipeDirection::Down);

  const float ppcm = engine::Input::pixelsPerCm();
  const float h = std::fabs(_startPoint.x - touch.position.x) / ppcm;
  const float v = std::fabs(_startPoint.y - touch.position.y) / ppcm;

  // The axis with more travel decides; first and second are that axis's two directions.
  const bool horizontal = h > v;
  // With h = 2.4 and v = 0.6, travel exceeds the default 2 cm and stray is under 1.5, so a finger
  // moving right this frame completes Right. Equal values count as vertical.
  const float travel = horizontal ? h : v;
  const float stray = horizontal ? v : h;
  const SwipeDirection first = horizontal ? SwipeDirection::Left : SwipeDirection::Up;
  const SwipeDirection second = horizontal ? SwipeDirection::Right : SwipeDirection::Down;
  if (HasSwipe(_swipeDetectionState, first) && travel > _minimumDistance) {
    if (stray < _allowedVariance) {
      completedSwipeDirection = first;
      return true;
    }
    ruleOut(first);
  }
  if (HasSwipe(_swipeDetectionState, second) && travel > _minimumDistance) {
    if (stray < _allowedVariance) {
      completedSwipeDirection = second;
      return true;
    }
    ruleOut(second);
  }
  return false;
}

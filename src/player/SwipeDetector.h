// Recognises swipes (left, right, up, down) of one finger at a time in the scheme's swipe area
// and raises onSwipeDeteced for each completed one.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "player/SwipeDetectScreen.h"
#include "player/SwipeDirection.h"

namespace engine {
struct Touch;
}

/// Template fields: "swipeDetectScreen" ("All", "Left", "Right"), "_minimumDistance" and
/// "_allowedVariance" (centimetres), "_swipesToDetect" (flags, 23 = all). Runs its pass in the
/// per-frame call, before the components that read swipes (NinjaInput).
class SwipeDetector : public engine::Component {
 public:
  using SwipeHandler = std::function<void(SwipeDirection direction, int fingerId)>;

  /// Handlers of completed swipes. Subscribe returns a key for Unsubscribe; a handler may
  /// unsubscribe (itself or another) while the event is being raised.
  class SwipeEvent {
   public:
    int Subscribe(SwipeHandler handler);
    void Unsubscribe(int key);
    void Raise(SwipeDirection direction, int fingerId);
    int handlerCount() const { return static_cast<int>(m_handlers.size()); }

   private:
    std::vector<std::pair<int, SwipeHandler>> m_handlers;
    std::vector<std::pair<int, SwipeHandler>> m_raisingCopy;
    bool m_raising = false;
    int m_nextKey = 1;
  };

  SwipeEvent onSwipeDeteced;
  SwipeDetectScreen swipeDetectScreen = SwipeDetectScreen::Left;
  /// Travel along the swipe's axis needed to complete it, in centimetres (strictly more).
  float _minimumDistance = 2.0f;
  /// Stray across the axis allowed while completing, in centimetres (strictly less).
  float _allowedVariance = 1.5f;
  SwipeDirection _swipesToDetect = SwipeDirection::All;
  SwipeDirection completedSwipeDirection = SwipeDirection::None;

  void Deserialize(const engine::Fields& fields) override;
  void Update() override;
  int ExecutionOrder() const override { return -10; }

  /// Whether a screen x (pixels) lies in the swipe area of the scheme, for a screen width.
  static bool InSwipeArea(SwipeDetectScreen scheme, float x, float screenWidth);
  /// The finger being tracked, -1 for none.
  int activeTouchId() const { return _activeTouchID; }

 private:
  bool TestForSwipe(const engine::Touch& touch);
  void StartTracking(const engine::Touch& touch);

  engine::Vec2 _startPoint;
  SwipeDirection _swipeDetectionState = SwipeDirection::All;
  bool _didCompleteDetection = true;
  int _activeTouchID = -1;
};

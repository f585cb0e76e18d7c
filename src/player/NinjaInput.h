// Turns swipes and touches (and, on desktop, keys and gamepad buttons) into the class-wide input
// value the ninja polls at each physics step, and the attack flag.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "player/NinjaInputState.h"
#include "player/SwipeDetectScreen.h"
#include "player/SwipeDirection.h"

class SwipeDetector;

/// On the ninja's object. The level loader sets swipeDetector and calls Init() after creating
/// the ninja. Values are written in the per-frame call; a value written and reset within one
/// frame is never seen by the ninja.
///
/// Desktop conveniences feed the same values with the same meaning: a jump key held is a finger
/// held after a tap, a slide key held is a finger held after a down swipe, a fire key held is a
/// finger held on the fire area. Template fields "jumpKeys", "slideKeys", "fireKeys" (SDL key
/// names) and "jumpButtons", "slideButtons", "fireButtons" (gamepad button names) replace the
/// defaults.
class NinjaInput : public engine::Component {
 public:
  static inline NinjaInputState inputState = NinjaInputState::NONE;
  static inline bool attackPressed = false;
  /// Finger of the last completed swipe, -1 for none.
  static inline int swipeTouchID = -1;
  /// Finger holding the fire area, -1 for none.
  static inline int attackInput = -1;
  static inline NinjaInput* _instance = nullptr;

  SwipeDetector* swipeDetector = nullptr;
  SwipeDetectScreen swipeDetectScreen = SwipeDetectScreen::Left;

  std::vector<std::string> jumpKeys{"Up", "W", "Space"};
  std::vector<std::string> slideKeys{"Down", "S"};
  std::vector<std::string> fireKeys{"Right", "D", "Return"};
  std::vector<std::string> jumpButtons{"A"};
  std::vector<std::string> slideButtons{"B", "DPadDown"};
  std::vector<std::string> fireButtons{"X", "RightTrigger"};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Subscribes to the detector's swipes (swipeDetector, or `detector` when given), clears the
  /// class-wide values and sets the Left scheme here and on the detector.
  void Init(SwipeDetector* detector = nullptr);
  /// Sets the scheme here and on the detector; takes effect at once.
  void SetSwipeType(SwipeDetectScreen type);
  /// A fire swipe is being held or the fire area is touched.
  static bool IsInputAttacking();
  /// The swipe handler.
  void Swipe(SwipeDirection direction, int fingerID);

  /// Whether a touch that started at screen x began in the fire area of the scheme.
  static bool IsAttackScreenSide(SwipeDetectScreen scheme, float startX, float screenWidth);

 private:
  void TouchPass();
  void KeyPass();
  static bool AnyKey(const std::vector<std::string>& keys, bool (*test)(std::string_view));

  SwipeDetector* m_subscribedTo = nullptr;
  /// The detector's object: when the scene is torn down it may be released first, and then
  /// there is nothing left to unsubscribe from.
  engine::ObjectId m_subscribedToObject;
  int m_subscription = 0;
  // The value the keys and buttons produced, kept while its key is held.
  NinjaInputState m_keyState = NinjaInputState::NONE;
  bool m_keyFiring = false;
};

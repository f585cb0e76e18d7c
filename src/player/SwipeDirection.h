// Swipe directions as bit flags: a recognised swipe, or the set of directions still possible.
#pragma once

enum class SwipeDirection : int {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 4,
  Down = 16,
  Horizontal = 3,
  Vertical = 20,
  All = 23,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
  return static_cast<SwipeDirection>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr SwipeDirection operator&(SwipeDirection a, SwipeDirection b) {
  return static_cast<SwipeDirection>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr SwipeDirection operator~(SwipeDirection a) { return static_cast<SwipeDirection>(~static_cast<int>(a)); }
/// Whether every flag of `flag` is set in `set`.
constexpr bool HasSwipe(SwipeDirection set, SwipeDirection flag) {
  return flag != SwipeDirection::None && (set & flag) == flag;
}

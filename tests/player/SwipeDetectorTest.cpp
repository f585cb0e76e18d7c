// Swipe recognition at a known density (50 pixels per centimetre): thresholds, strays,
// directions, the swipe area and long strokes.
#include "player/NinjaScene.h"

namespace ninjatest {
namespace {

using engine::TouchPhase;

class SwipeRecognition : public NinjaScene {
 protected:
  void SetUp() override {
    NinjaScene::SetUp();
    detector->onSwipeDeteced.Subscribe([this](SwipeDirection d, int finger) { swipes.push_back({d, finger}); });
  }
  /// A stroke in n equal frames from (x, y) to (x + dx, y + dy); the finger then lifts.
  void Stroke(float x, float y, float dx, float dy, int n = 4, int finger = 0) {
    Frame([&] { Touch(finger, TouchPhase::Began, x, y); });
    for (int i = 1; i <= n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n);
      Frame([&] { Touch(finger, TouchPhase::Moved, x + dx * f, y + dy * f); });
    }
    Frame([&] { Touch(finger, TouchPhase::Ended, x + dx, y + dy); });
    Frame();
  }
  std::vector<std::pair<SwipeDirection, int>> swipes;
};

// Two frames of movement from (300, 300): to p1, then to p2 (pixels; 100 px = 2 cm = the
// minimum distance, 75 px = 1.5 cm = the allowed variance), then the finger rests; and the
// swipe expected. Only the frame in which the travel passes the distance decides.
struct SwipeCase {
  const char* name;
  engine::Vec2 p1, p2;
  SwipeDirection expected;
};

class SwipeThresholds : public SwipeRecognition, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeThresholds, CompletesOnlyPastTheDistanceAndUnderTheVariance) {
  const SwipeCase c = GetParam();
  const engine::Vec2 o{300, 300};
  Frame([&] { Touch(0, TouchPhase::Began, o.x, o.y); });
  Frame([&] { Touch(0, TouchPhase::Moved, o.x + c.p1.x, o.y + c.p1.y); });
  Frame([&] { Touch(0, TouchPhase::Moved, o.x + c.p2.x, o.y + c.p2.y); });
  for (int i = 0; i < 3; ++i) Frame([&] { Touch(0, TouchPhase::Stationary, o.x + c.p2.x, o.y + c.p2.y); });
  if (c.expected == SwipeDirection::None) {
    EXPECT_TRUE(swipes.empty());
  } else {
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].first, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeThresholds,
    ::testing::Values(SwipeCase{"UpPastTheDistance", {0, 50}, {0, 101}, SwipeDirection::Up},
                      SwipeCase{"DownPastTheDistance", {0, -50}, {0, -101}, SwipeDirection::Down},
                      SwipeCase{"LeftPastTheDistance", {-50, 0}, {-101, 0}, SwipeDirection::Left},
                      SwipeCase{"RightPastTheDistance", {50, 0}, {101, 0}, SwipeDirection::Right},
                      SwipeCase{"ExactlyTheDistanceUp", {0, 50}, {0, 100}, SwipeDirection::None},
                      SwipeCase{"ExactlyTheDistanceLeft", {-50, 0}, {-100, 0}, SwipeDirection::None},
                      SwipeCase{"StrayJustUnderTheVariance", {74, 0}, {74, 160}, SwipeDirection::Up},
                      SwipeCase{"StrayOfExactlyTheVariance", {75, 0}, {75, 160}, SwipeDirection::None},
                      SwipeCase{"DiagonalUnderTheVariance", {35, -55}, {70, -110}, SwipeDirection::Down},
                      SwipeCase{"DiagonalPastTheVariance", {45, 55}, {90, 110}, SwipeDirection::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeRecognition, OneLongStrokeYieldsSeveralSwipes) {
  // 450 px down in 9 frames of 50 px: a swipe completes past 100 px from each fresh start.
  Stroke(300, 600, 0, -450, 9);
  ASSERT_GE(swipes.size(), 2u);
  for (const auto& s : swipes) EXPECT_EQ(s.first, SwipeDirection::Down);
}

TEST_F(SwipeRecognition, AStrokeThatLeavesTheSwipeAreaStopsBeingTracked) {
  // Left scheme: the swipe area ends at the middle (640 px). The stroke crosses it early and
  // keeps going right well past the distance.
  Stroke(600, 300, 400, 0, 8);
  EXPECT_TRUE(swipes.empty());
  EXPECT_EQ(detector->activeTouchId(), -1);
}

TEST_F(SwipeRecognition, ASecondFingerIsIgnoredWhileTheFirstIsTracked) {
  Frame([] { Touch(0, TouchPhase::Began, 200, 300); });
  Frame([] {
    Touch(0, TouchPhase::Moved, 200, 310);
    Touch(1, TouchPhase::Began, 400, 300);
  });
  for (int i = 1; i <= 3; ++i)
    Frame([i] {
      Touch(0, TouchPhase::Moved, 200, 310);
      Touch(1, TouchPhase::Moved, 400, 300 + 60.0f * static_cast<float>(i));
    });
  EXPECT_TRUE(swipes.empty());
  EXPECT_EQ(detector->activeTouchId(), 0);
}

TEST_F(SwipeRecognition, TheRightAndAllSchemesSwipeWhereTheyShould) {
  detector->swipeDetectScreen = SwipeDetectScreen::Right;
  Stroke(300, 300, 0, 150);
  EXPECT_TRUE(swipes.empty()) << "the left half is the fire area of the Right scheme";
  Stroke(900, 300, 0, 150);
  ASSERT_EQ(swipes.size(), 1u);
  detector->swipeDetectScreen = SwipeDetectScreen::All;
  Stroke(600, 300, 150, 0);
  ASSERT_EQ(swipes.size(), 2u);
  EXPECT_EQ(swipes[1].first, SwipeDirection::Right);
}

TEST_F(SwipeRecognition, AHandlerMayUnsubscribeWhileTheSwipeIsRaised) {
  int calls = 0;
  int key = 0;
  key = detector->onSwipeDeteced.Subscribe([&](SwipeDirection, int) {
    ++calls;
    detector->onSwipeDeteced.Unsubscribe(key);
  });
  Stroke(300, 300, 0, 150);
  Stroke(300, 300, 0, 150);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(swipes.size(), 2u);
}

}  // namespace
}  // namespace ninjatest

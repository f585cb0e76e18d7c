// A completed swipe reaches its handlers without touching the heap once the handler list has
// been raised before (the copy that lets handlers change their subscriptions keeps its storage).
#include <gtest/gtest.h>

#include "player/SwipeDetector.h"
#define TOBIKAGE_COUNTERS_ONLY
#include "support/CountingAllocator.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {

TEST(SwipeAlloc, RaisingASwipeAllocatesNothingAfterTheFirst) {
  SwipeDetector::SwipeEvent event;
  int heard = 0;
  int* counter = &heard;
  event.Subscribe([counter](SwipeDirection, int) { ++*counter; });
  event.Subscribe([counter](SwipeDirection, int) { ++*counter; });
  event.Raise(SwipeDirection::Up, 0);  // the copy's storage is made here

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 50; ++i) event.Raise(SwipeDirection::Down, 1);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(heard, 102);
}

TEST(SwipeAlloc, AHandlerMayUnsubscribeItselfAndRaiseAgain) {
  SwipeDetector::SwipeEvent event;
  int first = 0, second = 0;
  int key = 0;
  key = event.Subscribe([&](SwipeDirection d, int) {
    ++first;
    event.Unsubscribe(key);
    if (d == SwipeDirection::Up) event.Raise(SwipeDirection::Down, 0);
  });
  event.Subscribe([&](SwipeDirection, int) { ++second; });
  event.Raise(SwipeDirection::Up, 0);
  EXPECT_EQ(first, 1) << "unsubscribed before the inner raise";
  EXPECT_EQ(second, 2) << "heard the inner raise and the outer one";
  event.Raise(SwipeDirection::Up, 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
}

}  // namespace

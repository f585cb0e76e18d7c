#include <gtest/gtest.h>

#include <vector>

#include "engine/core/BitList.h"

namespace {
using engine::BitList;

std::vector<size_t> Walk(const BitList& bits) {
  std::vector<size_t> seen;
  bits.ForEach([&](size_t i) { seen.push_back(i); });
  return seen;
}

// The walk skips unset words and whole runs of them; places on both sides of a word's and of a
// run's edge are seen, in order, and nothing else.
TEST(BitList, TheWalkVisitsEverySetPlaceInOrderAcrossWordsAndRuns) {
  BitList bits;
  bits.Grow(10000);
  const std::vector<size_t> places{0, 63, 64, 127, 4095, 4096, 4160, 9999};
  for (size_t i : places) bits.Set(i, true);
  bits.Set(200, true);
  bits.Set(200, false);
  EXPECT_EQ(Walk(bits), places);
  bits.Set(20000, true);  // beyond the room made: grows
  EXPECT_TRUE(bits.Get(20000));
  EXPECT_FALSE(bits.Get(19999));
  EXPECT_EQ(Walk(bits).back(), 20000u);
  for (size_t i : places) bits.Set(i, false);
  bits.Set(20000, false);
  EXPECT_TRUE(Walk(bits).empty());
}

// What the visit changes ahead of itself is seen as it is when the walk gets there, also in a
// run of words that was empty when the walk began; what it changes behind is not.
TEST(BitList, PlacesChangedDuringTheWalkAreSeenOnlyAhead) {
  BitList bits;
  bits.Reset(10000);
  bits.Set(5, true);
  bits.Set(70, true);
  bits.Set(9000, true);
  std::vector<size_t> seen;
  bits.ForEach([&](size_t i) {
    seen.push_back(i);
    if (i == 5) {
      bits.Set(6, true);     // same word, ahead
      bits.Set(70, false);   // next word, ahead: not seen
      bits.Set(5000, true);  // a run that was empty
      bits.Set(1, true);     // behind: not seen this time
    }
    bits.Set(i, false);
  });
  EXPECT_EQ(seen, (std::vector<size_t>{5, 6, 5000, 9000}));
  EXPECT_EQ(Walk(bits), std::vector<size_t>{1});
}
}  // namespace

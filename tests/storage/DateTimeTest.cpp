/*
 * Pins DateTime down as a tick count from the first day of year 1, with text to the second,
 * rejection of malformed text and clamped arithmetic. The tests share just one piece of state, the
 * static clock override, and the test that sets it clears it again.
 */
#include <gtest/gtest.h>

#include "storage/DateTime.h"

namespace {

TEST(DateTime, TicksCountFromTheStartOfYearOne) {
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1)->Ticks(), 0);
  // 1970-01-01 is 719162 days after 0001-01-01.
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1)->Ticks(), 719162LL * DateTime::TicksPerDay);
  // The last whole second starts one second less one tick before MaxTicks, so MaxTicks is itself
  // the final tick of year 9999.
  EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59)->Ticks(),
            DateTime::MaxTicks - (DateTime::TicksPerSecond - 1));
}

TEST(DateTime, TextRoundTripsToTheSecond) {
  for (const char* text :
       {"2026-12-23 07:00:01", "2024-02-29 23:59:59", "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
    auto t = DateTime::Parse(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->ToString(), text);
  }
  const DateTime now = DateTime::Now();
  const DateTime back = *DateTime::Parse(now.ToString());
  // The text drops what lies below a second, so the parsed copy trails the original by 0 up to
  // just under 1 second.
  EXPECT_GE(now.SecondsSince(back), 0.0);
  EXPECT_LT(now.SecondsSince(back), 1.0);
}

TEST(DateTime, MalformedTextIsRejected) {
  for (const char* text : {"", "2026-12-23", "2026-13-01 00:00:00", "2023-02-29 00:00:00", "2026-12-23 24:00:00",
                           "2026/12/23 07:00:01", "2026-12-23 07:00:0x", "0000-01-01 00:00:00"})
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  EXPECT_EQ(DateTime::ParseOr("junk", DateTime(5)).Ticks(), 5);
}

TEST(DateTime, ArithmeticAndTheTestClock) {
  const DateTime t = *DateTime::FromCivil(2026, 12, 31, 23, 50, 0);
  EXPECT_EQ(t.AddMinutes(30).ToString(), "2027-01-01 00:20:00");
  EXPECT_DOUBLE_EQ(t.AddMinutes(30).SecondsSince(t), 1800.0);
  EXPECT_EQ(DateTime(0).AddSeconds(-10).Ticks(), 0);  // clamped, never before year 1
  DateTime::SetNowOverride(t);
  EXPECT_EQ(DateTime::Now(), t);
  // The override is process-wide; left in place it would freeze the clock for later tests.
  DateTime::SetNowOverride(std::nullopt);
  EXPECT_NE(DateTime::Now(), t);
}

}  // namespace

/*
 * Converts between ticks and calendar fields, reads the clocks, and formats and parses date text.
 * Conversions go through day counts: DaysFromCivil and CivilFromDays count from 1970-01-01, and
 * kEpochDays moves that to the year 1 origin of the ticks. The constructor clamps out-of-range
 * ticks, while FromCivil and Parse reject bad fields with nullopt. An override pins Now but not
 * UtcNow.
 */
#include "storage/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, which puts the leap day last: 29 February 2024 belongs to
  // year 2023.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The month term counts the days since 1 March: for 1 April it is (153 * 1 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes the leap days before dividing. On the last day of an era, 146096, this gives 145999 /
  // 365 = 399, not a 400th year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // The inverse of the month formula: day 31 gives 157 / 153 = 1, which is April.
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the civil year that starts with them.
  year = static_cast<int>(y + (month <= 2));
}

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;

std::optional<DateTime> g_nowOverride;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

DateTime FromUnixSeconds(std::int64_t seconds, std::int64_t subTicks) {
  return DateTime((seconds + kEpochDays * 86400) * DateTime::TicksPerSecond + subTicks);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks) : m_ticks(std::clamp<std::int64_t>(ticks, 0, MaxTicks)) {}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // The month is checked before DaysInMonth uses it as a table index, so this order matters.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
  return DateTime(days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond);
}

DateTime DateTime::Now() {
  if (g_nowOverride) return *g_nowOverride;
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The part of the second that time_t drops, in ticks. to_time_t may round up, which makes this
  // negative; the max below turns that into 0.
  const auto sub =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now - std::chrono::system_clock::from_time_t(t)).count() /
      100;
  // The local wall clock as if it were UTC: a local date-time with no zone attached.
  const std::int64_t localSeconds = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                                  static_cast<unsigned>(local.tm_mday)) *
                                        86400 +
                                    local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
  return FromUnixSeconds(localSeconds, std::max<std::int64_t>(0, sub));
}

DateTime DateTime::UtcNow() {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::int64_t seconds = ns / 1'000'000'000;
  return FromUnixSeconds(seconds, (ns % 1'000'000'000) / 100);
}

void DateTime::SetNowOverride(std::optional<DateTime> now) { g_nowOverride = now; }

DateTime DateTime::AddSeconds(double seconds) const {
  const double ticks = static_cast<double>(m_ticks) + seconds * static_cast<double>(TicksPerSecond);
  // Written as a negation so that NaN also ends here, at tick 0.
  if (!(ticks > 0.0)) return DateTime(0);
  // Compared as doubles before llround, whose result could not hold a much larger value.
  if (ticks >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
  return DateTime(static_cast<std::int64_t>(std::llround(ticks)));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  return static_cast<double>(m_ticks - earlier.m_ticks) / static_cast<double>(TicksPerSecond);
}

std::string DateTime::ToString() const {
  const std::int64_t days = m_ticks / TicksPerDay;
  const std::int64_t secondsOfDay = (m_ticks % TicksPerDay) / TicksPerSecond;
  int y = 0, mo = 0, d = 0;
  CivilFromDays(days - kEpochDays, y, mo, d);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, mo, d, secondsOfDay / 3600, (secondsOfDay / 60) % 60,
                     secondsOfDay % 60);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // Exactly "YYYY-MM-DD HH:MM:SS".
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Reads a fixed number of digits, so signs and spaces fail; "07" gives 0, then 7.
  auto number = [&](size_t at, size_t len, int& out) {
    out = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
      !number(17, 2, s))
    return std::nullopt;
  // Digits in the right places may still be no date: "2023-02-30 00:00:00" is rejected here.
  return FromCivil(y, mo, d, h, mi, s);
}

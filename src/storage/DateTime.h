// A calendar date and time counted in ticks (100 ns) since the start of year 1, as the save file
// stores it; the progress records use it for local times of mission slots and chests.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerDay = 24 * 60 * TicksPerMinute;
  /// 9999-12-31 23:59:59.9999999, the last representable moment.
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

  /// Tick 0: the start of year 1.
  DateTime() = default;
  /// Clamped to [0, MaxTicks].
  explicit DateTime(std::int64_t ticks);
  /// From calendar fields; nullopt when a field is out of range (month 13, 31 February, ...).
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  /// The device's local wall-clock time, or the test clock when one is set.
  static DateTime Now();
  /// The present moment in UTC (the save file's time stamp).
  static DateTime UtcNow();
  /// Replaces Now() with a fixed time (tests of timers); nullopt restores the device clock.
  static void SetNowOverride(std::optional<DateTime> now);

  std::int64_t Ticks() const { return m_ticks; }
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  /// Seconds from `earlier` to this time (negative when this is before it).
  double SecondsSince(const DateTime& earlier) const;

  /// "YYYY-MM-DD HH:MM:SS", whole seconds; Parse reads exactly this form back.
  std::string ToString() const;
  static std::optional<DateTime> Parse(std::string_view text);
  /// Parse, or `fallback` for an empty or unreadable text.
  static DateTime ParseOr(std::string_view text, DateTime fallback) { return Parse(text).value_or(fallback); }

  auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t m_ticks = 0;
};

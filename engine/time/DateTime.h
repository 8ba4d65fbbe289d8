#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

// A local date and time of the proleptic Gregorian calendar, with no time zone,
// from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.999999. Kept as microseconds
// since the first instant, so arithmetic and comparison are plain integer work.
// The default value is the first instant.
class DateTime {
 public:
  constexpr DateTime() = default;

  // The date-time of these fields, or nullopt when a field is out of its range
  // or the day does not exist in that month (February 30, February 29 of a common year).
  static std::optional<DateTime> Create(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                                        int32_t second = 0, int32_t millisecond = 0);
  static DateTime MinValue();
  static DateTime MaxValue();

  static bool IsLeapYear(int32_t year);
  // 0 for a month outside 1..12.
  static int32_t DaysInMonth(int32_t year, int32_t month);

  int32_t year() const;
  int32_t month() const;
  int32_t day() const;
  int32_t hour() const;
  int32_t minute() const;
  int32_t second() const;
  int32_t millisecond() const;
  // 0 = Sunday .. 6 = Saturday.
  int32_t dayOfWeek() const;

  // Midnight of the same day.
  DateTime Date() const;
  TimeSpan TimeOfDay() const;

  // The additions clamp to MinValue/MaxValue (and log a warning) when the
  // result would leave the calendar's range.
  DateTime Add(TimeSpan span) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(DateTime other) const;

  constexpr auto operator<=>(const DateTime&) const = default;

  // "YYYY-MM-DDTHH:MM:SS", the fraction of the second dropped.
  std::string FormatIso() const;
  // Exactly that form: four-digit year, two digits for every other field, nothing
  // before or after. Nullopt for any other text or an impossible date.
  static std::optional<DateTime> ParseIso(std::string_view text);

 private:
  constexpr explicit DateTime(int64_t micros) : micros_(micros) {}

  struct Civil {
    int32_t year;
    int32_t month;
    int32_t day;
  };
  Civil civil() const;
  int64_t dayNumber() const { return micros_ / TimeSpan::MicrosPerDay; }
  int64_t microsOfDay() const { return micros_ % TimeSpan::MicrosPerDay; }

  int64_t micros_ = 0;
};

}  // namespace engine

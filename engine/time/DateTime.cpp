/*
 * Converts between calendar fields and one microsecond count, leaving the month and leap-year
 * rules to std::chrono. Create checks the fields and packs them into the count; the accessors
 * split it into a day number and a time of day and derive each field from those. ParseIso ends in
 * Create, and the AddXxx methods end in Add, so both paths keep the count between 0 and
 * MaxMicros(). Because it is never negative, plain division and remainder are enough to split it.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cstdio>

#include "engine/platform/FailMacros.h"

namespace engine {

namespace {
namespace chrono = std::chrono;

constexpr int64_t kMicrosPerDay = TimeSpan::MicrosPerDay;
constexpr chrono::sys_days kFirstDay{chrono::year{1} / chrono::January / 1};

// Days from 0001-01-01 to the given civil date (which must be valid).
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
  const chrono::year_month_day date{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                    chrono::day{static_cast<unsigned>(day)}};
  // sys_days counts from 1970-01-01, so subtracting kFirstDay moves day 0 to 0001-01-01;
  // 1970-01-01 itself becomes day 719162.
  return (chrono::sys_days{date} - kFirstDay).count();
}

chrono::sys_days DayOf(int64_t dayNumber) { return kFirstDay + chrono::days{dayNumber}; }

// The Gregorian calendar repeats every 400 years; reducing the year keeps any
// int32 within the range chrono::year can hold.
chrono::year CalendarYear(int32_t year) { return chrono::year{year % 400}; }

// The last valid microsecond is one before the midnight that would start year 10000. The product
// is about 3.2e17, well inside int64.
int64_t MaxMicros() { return (DaysFromCivil(9999, 12, 31) + 1) * kMicrosPerDay - 1; }

// Reads exactly `count` digits; a sign or a space fails. The caller must ensure that at + count
// stays within the text, as nothing here checks it. `out` is written only on success.
bool ParseDigits(std::string_view text, size_t at, size_t count, int32_t& out) {
  int32_t value = 0;
  for (size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}
}  // namespace

std::optional<DateTime> DateTime::Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                         int32_t second, int32_t millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // Depends on the month check above: DaysInMonth takes the real year, so February 29 passes in
  // 2024 and fails in 2023.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  // The TimeSpan constants are int64_t, so each product is computed in 64 bits; 23 hours in
  // microseconds would not fit in an int32_t.
  const int64_t micros = DaysFromCivil(year, month, day) * kMicrosPerDay + hour * TimeSpan::MicrosPerHour +
                         minute * TimeSpan::MicrosPerMinute + second * TimeSpan::MicrosPerSecond +
                         millisecond * TimeSpan::MicrosPerMillisecond;
  return DateTime(micros);
}

DateTime DateTime::MinValue() { return DateTime(0); }
DateTime DateTime::MaxValue() { return DateTime(MaxMicros()); }

// 1900 reduces to 300, which is not a leap year, and 2000 reduces to 0, which is.
bool DateTime::IsLeapYear(int32_t year) { return CalendarYear(year).is_leap(); }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12) return 0;
  const chrono::year_month_day_last last{CalendarYear(year),
                                         chrono::month_day_last{chrono::month{static_cast<unsigned>(month)}}};
  return static_cast<int32_t>(static_cast<unsigned>(last.day()));
}

DateTime::Civil DateTime::civil() const {
  const chrono::year_month_day date{DayOf(dayNumber())};
  return {static_cast<int32_t>(date.year()), static_cast<int32_t>(static_cast<unsigned>(date.month())),
          static_cast<int32_t>(static_cast<unsigned>(date.day()))};
}

int32_t DateTime::year() const { return civil().year; }
int32_t DateTime::month() const { return civil().month; }
int32_t DateTime::day() const { return civil().day; }
int32_t DateTime::hour() const { return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerHour); }
// Whole minutes since midnight, less the full hours: 22:05:09 gives 1325, and 1325 % 60 is 5.
int32_t DateTime::minute() const { return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerMinute % 60); }
int32_t DateTime::second() const { return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerSecond % 60); }
int32_t DateTime::millisecond() const {
  return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerMillisecond % 1000);
}
// c_encoding() counts from Sunday as 0; the first day, 0001-01-01, is a Monday and gives 1.
int32_t DateTime::dayOfWeek() const { return static_cast<int32_t>(chrono::weekday{DayOf(dayNumber())}.c_encoding()); }

DateTime DateTime::Date() const { return DateTime(dayNumber() * kMicrosPerDay); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan::FromMicroseconds(microsOfDay()); }

DateTime DateTime::Add(TimeSpan span) const {
  const int64_t delta = span.TotalMicroseconds();
  int64_t result = 0;
  const bool overflow = __builtin_add_overflow(micros_, delta, &result);
  // `overflow` is tested first because a wrapped result could land back inside the range. The sign
  // of delta picks the end: MinValue() plus -1 microsecond stays at MinValue().
  ENGINE_WARN_FAIL_COND_V_MSG(overflow || result < 0 || result > MaxMicros(), delta < 0 ? MinValue() : MaxValue(),
                              "Add DateTime Error : result is outside years 1..9999, clamped.");
  return DateTime(result);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

// Both values lie within the calendar's range, so the difference cannot overflow.
TimeSpan DateTime::operator-(DateTime other) const { return TimeSpan::FromMicroseconds(micros_ - other.micros_); }

std::string DateTime::FormatIso() const {
  const Civil c = civil();
  char text[32];
  // The year has at most four digits, so the text is always 19 characters and fits the buffer with
  // its terminator.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, hour(), minute(), second());
  return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  // 0123456789012345678
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ParseDigits(text, 0, 4, year) || !ParseDigits(text, 5, 2, month) || !ParseDigits(text, 8, 2, day) ||
      !ParseDigits(text, 11, 2, hour) || !ParseDigits(text, 14, 2, minute) || !ParseDigits(text, 17, 2, second))
    return std::nullopt;
  // Digits alone do not make a date: year 0000, hour 24 or second 60 get this far and are rejected
  // by Create.
  return Create(year, month, day, hour, minute, second);
}

}  // namespace engine

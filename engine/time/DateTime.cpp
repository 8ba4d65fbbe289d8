/*
 * Stores a moment as one count of microseconds since 0001-01-01 and converts to and from calendar
 * fields on demand. Create checks the fields and packs them through DaysFromCivil; civil() runs
 * the same day arithmetic backwards for the getters and FormatIso. The other additions turn their
 * argument into a TimeSpan and go through Add, which keeps results within years 1..9999. ParseIso
 * checks only the shape and the digits of the text, then leaves the ranges to Create, so both
 * refuse the same dates.
 */
#include "engine/time/DateTime.h"

#include <cstdio>

#include "engine/platform/Debug.h"

namespace engine {

namespace {
constexpr int64_t kMicrosPerDay = TimeSpan::MicrosPerDay;

// Days from 0001-01-01 to the given civil date (which must be valid). The
// computation shifts the year to start in March so the leap day comes last.
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
  // January and February count as the last months of the year before, so 0001-01-01 gets y = 0 and
  // y is not negative for a valid year.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = y / 400;  // y >= 0 for years 1..9999
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  // The fraction yields the days before each month when counting from March: 0 for March, (153 +
  // 2) / 5 = 31 for April, (306 + 2) / 5 = 61 for May.
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  // Worked through for 0001-01-01: y = 0, monthFromMarch = 10, dayOfYear = 1532 / 5 + 1 - 1 = 306,
  // and 306 - 306 gives day 0.
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 0000-03-01 is day 0 of this count; 0001-01-01 is 306 days later.
  return era * 146097 + dayOfEra - 306;
}

// The last microsecond of 9999-12-31: the start of the day after it, less one.
int64_t MaxMicros() { return (DaysFromCivil(9999, 12, 31) + 1) * kMicrosPerDay - 1; }

// Reads exactly count digits; signs and spaces fail. The caller must make sure that at + count
// lies within the text, and out is written only on success.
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
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  // The unit constants are 64-bit, so each product is computed in 64 bits; 23 hours in
  // microseconds would not fit in 32.
  const int64_t micros = DaysFromCivil(year, month, day) * kMicrosPerDay + hour * TimeSpan::MicrosPerHour +
                         minute * TimeSpan::MicrosPerMinute + second * TimeSpan::MicrosPerSecond +
                         millisecond * TimeSpan::MicrosPerMillisecond;
  return DateTime(micros);
}

DateTime DateTime::MinValue() { return DateTime(0); }
DateTime DateTime::MaxValue() { return DateTime(MaxMicros()); }

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool DateTime::IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

DateTime::Civil DateTime::civil() const {
  // Inverse of DaysFromCivil.
  const int64_t z = dayNumber() + 306;
  // 146097 is the number of days in 400 Gregorian years, after which the leap pattern repeats.
  const int64_t era = z / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes out the leap days so that every year is 365 long before dividing. On the last day of an
  // era, 146096 - 100 + 4 - 1 = 145999, which gives year 399; without the last term it would give
  // 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Reverses the month formula: day 30 gives 152 / 153 = 0 (March), day 31 gives 157 / 153 = 1
  // (April).
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int32_t day = static_cast<int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int32_t month = static_cast<int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  // January and February were counted with the year before, so they get their year back here.
  const int32_t year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Each of these three getters runs the full conversion again; code that needs several date fields
// can call civil() once, as FormatIso does.
int32_t DateTime::year() const { return civil().year; }
int32_t DateTime::month() const { return civil().month; }
int32_t DateTime::day() const { return civil().day; }
int32_t DateTime::hour() const { return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerHour); }
// The remainder drops the whole hours: 13:45 is 825 minutes into the day, and 825 % 60 = 45.
int32_t DateTime::minute() const { return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerMinute % 60); }
int32_t DateTime::second() const { return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerSecond % 60); }
int32_t DateTime::millisecond() const {
  return static_cast<int32_t>(microsOfDay() / TimeSpan::MicrosPerMillisecond % 1000);
}
// 0001-01-01 was a Monday.
int32_t DateTime::dayOfWeek() const { return static_cast<int32_t>((dayNumber() + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(dayNumber() * kMicrosPerDay); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan::FromMicroseconds(microsOfDay()); }

DateTime DateTime::Add(TimeSpan span) const {
  const int64_t delta = span.TotalMicroseconds();
  int64_t result = 0;
  // Signed overflow is undefined in C++, so the sum is checked by the builtin before its result is
  // compared with the range.
  const bool overflow = __builtin_add_overflow(micros_, delta, &result);
  if (overflow || result < 0 || result > MaxMicros()) {
    Debug::LogWarning("Add DateTime Error : result is outside years 1..9999, clamped.");
    // The sign of the delta picks the end, because an overflowed result says nothing about
    // direction. A zero delta cannot get here, as the starting value is already in range.
    return delta < 0 ? MinValue() : MaxValue();
  }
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
  // Rejects what the digits alone let through, such as month 13 or 2023-02-29.
  return Create(year, month, day, hour, minute, second);
}

}  // namespace engine

/*
 * Checks calendar arithmetic on DateTime and TimeSpan mainly through tables of dates with known
 * answers. Most tests turn ISO text into a value with At, operate on it and compare the FormatIso
 * text, so a fault in parsing or formatting would show up in many of them at once. That text stops
 * at whole seconds, which is why milliseconds are checked separately. Besides ordinary dates, the
 * tables cover both ends of the calendar, years 1 and 9999, and inputs beyond them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

// A bad date is recorded as a failure and replaced by a default DateTime, so the test carries on
// without reading an empty optional. ASSERT_TRUE cannot be used, as it returns without a value.
DateTime At(std::string_view iso) {
  auto value = DateTime::ParseIso(iso);
  EXPECT_TRUE(value.has_value()) << "bad test date " << iso;
  return value.value_or(DateTime());
}

TEST(DateTime, CreateRejectsFieldsOutsideTheCalendar) {
  struct Case {
    int32_t y, mo, d, h, mi, s, ms;
  };
  // Each row breaks exactly one field, so a missing check on that field cannot hide behind
  // another. 1900 and 2100 divide by 100 but not by 400, so they have no February 29, while 2000
  // in the good rows has one.
  const std::vector<Case> bad = {
      {2026, 2, 29, 0, 0, 0, 0}, {2024, 2, 30, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2100, 2, 29, 0, 0, 0, 0},
      {2026, 4, 31, 0, 0, 0, 0}, {2026, 1, 32, 0, 0, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},  {2026, 0, 1, 0, 0, 0, 0},
      {2026, 13, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2026, 1, 1, 24, 0, 0, 0},
      {2026, 1, 1, -1, 0, 0, 0}, {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
      {2026, 1, 1, 0, 0, 0, -1},
  };
  for (const Case& c : bad)
    EXPECT_FALSE(DateTime::Create(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms))
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;

  const std::vector<Case> good = {{2024, 2, 29, 0, 0, 0, 0},
                                  {2000, 2, 29, 23, 59, 59, 999},
                                  {1, 1, 1, 0, 0, 0, 0},
                                  {9999, 12, 31, 23, 59, 59, 999}};
  for (const Case& c : good) {
    auto value = DateTime::Create(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    // Stops before the optional is dereferenced below.
    ASSERT_TRUE(value) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(value->year(), c.y);
    EXPECT_EQ(value->month(), c.mo);
    EXPECT_EQ(value->day(), c.d);
    EXPECT_EQ(value->hour(), c.h);
    EXPECT_EQ(value->minute(), c.mi);
    EXPECT_EQ(value->second(), c.s);
    EXPECT_EQ(value->millisecond(), c.ms);
  }
}

// Walks every day of several four-century spans' critical years: each day's
// fields read back as created, and the next day is exactly 24 hours later.
TEST(DateTime, EveryDayReadsBackAndFollowsTheDayBefore) {
  // The listed years are not adjacent, so the previous day starts out empty for each one and only
  // steps within a year are compared.
  for (int32_t year : {1, 1600, 1899, 1900, 1999, 2000, 2023, 2024, 2100, 9999}) {
    int32_t daysInYear = 0;
    std::optional<DateTime> previous;
    for (int32_t month = 1; month <= 12; ++month) {
      // The loop trusts DaysInMonth for its bound, and the total after it closes the gap: a month
      // one day too short would pass every check inside the loop but give 364 or 365 days where
      // 365 or 366 are due.
      for (int32_t day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
        // A time other than midnight makes the date fields come out of a value with a part of a
        // day in it; being the same each day, it leaves the difference at exactly 24 hours.
        auto value = DateTime::Create(year, month, day, 6, 30);
        ASSERT_TRUE(value) << year << "-" << month << "-" << day;
        ASSERT_EQ(value->year(), year);
        ASSERT_EQ(value->month(), month);
        ASSERT_EQ(value->day(), day);
        if (previous) {
          ASSERT_EQ((*value - *previous).TotalMicroseconds(), TimeSpan::MicrosPerDay) << value->FormatIso();
        }
        previous = value;
        ++daysInYear;
      }
    }
    EXPECT_EQ(daysInYear, DateTime::IsLeapYear(year) ? 366 : 365) << year;
  }
}

// A year is leap when 4 divides it, unless 100 does and 400 does not. So 40000 is leap and 70100
// is not, INT32_MIN is leap because 4 divides it and 100 does not, and -100 is not leap, just like
// 100.
TEST(DateTime, LeapYearsFollowTheGregorianRule) {
  // Years far outside the calendar still answer by the rule.
  const std::vector<std::pair<int32_t, bool>> cases = {
      {1600, true},   {1700, false},      {1900, false},     {2000, true},       {2023, false},      {2024, true},
      {2100, false},  {2400, true},       {1, false},        {4, true},          {100, false},       {400, true},
      {9996, true},   {9999, false},      {0, true},         {-4, true},         {-100, false},      {40000, true},
      {70100, false}, {INT32_MAX, false}, {INT32_MIN, true}, {2147483600, true}, {-2147483600, true}};
  for (auto [year, leap] : cases) EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
}

TEST(DateTime, MonthsHaveTheirLengths) {
  const int32_t common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int32_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(DateTime::DaysInMonth(2023, month), common[month - 1]) << month;
    EXPECT_EQ(DateTime::DaysInMonth(2024, month), month == 2 ? 29 : common[month - 1]) << month;
  }
  // A month outside 1 to 12 has 0 days. INT32_MIN is the harshest such month, since even month - 1
  // would overflow on it. Years have no such limit: 100000 divides by 400, so its February has 29
  // days.
  const struct {
    int32_t year, month, days;
  } edges[] = {{1, 2, 28},           {4, 2, 29},         {1900, 2, 28},     {2000, 2, 29}, {9999, 2, 28},
               {9996, 2, 29},        {100000, 2, 29},    {2023, 0, 0},      {2023, 13, 0}, {2023, -1, 0},
               {2023, INT32_MIN, 0}, {INT32_MAX, 2, 28}, {INT32_MIN, 2, 29}};
  for (const auto& c : edges) EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// The day count from the first instant and the day of the week, at the ends of
// the calendar, around leap days and at month and year turns.
TEST(DateTime, DatesSitOnTheirDayOfTheCalendar) {
  // Day numbers count from 0, and the first day is a Monday, so the weekday is (dayNumber + 1) % 7
  // with 0 for Sunday. For 0004-02-29, three years of 365 days plus 31 + 28 give 1154, and 1155 %
  // 7 is 0.
  const struct {
    const char* date;
    int64_t dayNumber;
    int32_t dayOfWeek;
  } cases[] = {
      {"0001-01-01T00:00:00", 0, 1},      {"0001-01-31T00:00:00", 30, 3},      {"0001-02-01T00:00:00", 31, 4},
      {"0001-12-31T00:00:00", 364, 1},    {"0002-01-01T00:00:00", 365, 2},     {"0004-02-29T00:00:00", 1154, 0},
      {"0100-03-01T00:00:00", 36218, 1},  {"0400-02-29T00:00:00", 145790, 2},  {"1970-01-01T00:00:00", 719162, 4},
      {"2000-01-01T00:00:00", 730119, 6}, {"2000-02-29T00:00:00", 730178, 2},  {"2000-03-01T00:00:00", 730179, 3},
      {"2024-12-31T00:00:00", 739250, 2}, {"9999-01-01T00:00:00", 3651694, 5}, {"9999-12-31T00:00:00", 3652058, 5},
  };
  for (const auto& c : cases) {
    const DateTime value = At(c.date);
    EXPECT_EQ((value - DateTime::MinValue()).TotalMicroseconds(), c.dayNumber * TimeSpan::MicrosPerDay) << c.date;
    EXPECT_EQ(value.dayOfWeek(), c.dayOfWeek) << c.date;
    // The same row is checked in reverse, from the day number to the date. The cast to double
    // loses nothing at this size.
    EXPECT_EQ(DateTime::MinValue().AddDays(static_cast<double>(c.dayNumber)).FormatIso(), c.date);
  }
  const DateTime last = DateTime::MaxValue();
  EXPECT_EQ(last.millisecond(), 999);
  // The last instant is 23:59:59.999999, one microsecond before year 10000 would begin;
  // millisecond() gives only the 999 of it.
  EXPECT_EQ(last - At("9999-12-31T23:59:59"), TimeSpan::FromMicroseconds(999999));
  EXPECT_EQ(DateTime::MinValue().FormatIso(), "0001-01-01T00:00:00");
}

TEST(DateTime, AdditionsCrossMonthYearAndLeapDayBoundaries) {
  struct Case {
    const char* start;
    const char* op;
    double amount;
    const char* expected;
  };
  // Fractions of a day count: -1.25 days is 30 hours back, from March 1 10:00 to February 28
  // 04:00. In the last row the result is 09:59:59.999, and the text drops the milliseconds.
  const std::vector<Case> cases = {
      {"2026-01-31T23:59:59", "seconds", 1, "2026-02-01T00:00:00"},
      {"2025-12-31T23:59:59", "seconds", 1, "2026-01-01T00:00:00"},
      {"2026-03-01T00:00:05", "seconds", -10, "2026-02-28T23:59:55"},
      {"2024-03-01T00:00:05", "seconds", -10, "2024-02-29T23:59:55"},
      {"2024-02-28T12:00:00", "days", 1, "2024-02-29T12:00:00"},
      {"2023-02-28T12:00:00", "days", 1, "2023-03-01T12:00:00"},
      {"2024-03-01T08:00:00", "days", -1, "2024-02-29T08:00:00"},
      {"2024-01-01T00:00:00", "days", 366, "2025-01-01T00:00:00"},
      {"2100-02-28T00:00:00", "days", 1, "2100-03-01T00:00:00"},
      {"2026-03-01T10:00:00", "days", 0.5, "2026-03-01T22:00:00"},
      {"2026-03-01T10:00:00", "days", -1.25, "2026-02-28T04:00:00"},
      {"2026-12-31T23:59:59", "milliseconds", 1000, "2027-01-01T00:00:00"},
      {"2026-03-01T10:00:00", "milliseconds", -1, "2026-03-01T09:59:59"},
  };
  for (const Case& c : cases) {
    const DateTime start = At(c.start);
    // Held as a std::string so that == compares the text and not two pointers. An operation that
    // is neither "seconds" nor "days" is taken as milliseconds.
    const std::string op = c.op;
    const DateTime result = op == "seconds" ? start.AddSeconds(c.amount)
                            : op == "days"  ? start.AddDays(c.amount)
                                            : start.AddMilliseconds(c.amount);
    EXPECT_EQ(result.FormatIso(), c.expected) << c.start << " + " << c.amount << " " << c.op;
  }
}

TEST(DateTime, MillisecondsCarryIntoTheSecond) {
  const DateTime start = *DateTime::Create(2026, 3, 1, 10, 0, 0, 999);
  const DateTime next = start.AddMilliseconds(1);
  EXPECT_EQ(next.second(), 1);
  EXPECT_EQ(next.millisecond(), 0);
  // Going back 1000 ms from 10:00:00.999 lands on 09:59:59.999: the second borrows from the minute
  // and the hour, and the milliseconds stay as they were.
  EXPECT_EQ(start.AddMilliseconds(-1000).FormatIso(), "2026-03-01T09:59:59");
  EXPECT_EQ(start.AddMilliseconds(-1000).millisecond(), 999);
}

TEST(DateTime, DifferenceAndComparisonAreSignedAndExact) {
  const DateTime a = At("2026-03-01T10:00:00");
  const DateTime b = At("2026-03-02T00:00:05");
  const TimeSpan forward = b - a;
  // Hours, Minutes and Seconds are the parts of the span, 14, 0 and 5, while TotalSeconds is the
  // whole of it, 50405.
  EXPECT_EQ(forward.Hours(), 14);
  EXPECT_EQ(forward.Minutes(), 0);
  EXPECT_EQ(forward.Seconds(), 5);
  EXPECT_DOUBLE_EQ(forward.TotalSeconds(), 14 * 3600 + 5);
  EXPECT_EQ(a - b, -forward);
  EXPECT_LT(a, b);
  EXPECT_EQ(a + forward, b);
  EXPECT_EQ(b - forward, a);
  // The span from March 2024 to March 2025 contains no February 29; the one from March 2023 to
  // March 2024 contains that of 2024 and is a day longer.
  EXPECT_DOUBLE_EQ((At("2025-03-01T00:00:00") - At("2024-03-01T00:00:00")).TotalDays(), 365);
  EXPECT_DOUBLE_EQ((At("2024-03-01T00:00:00") - At("2023-03-01T00:00:00")).TotalDays(), 366);
}

TEST(DateTime, DateIsMidnightOfTheSameDay) {
  const DateTime value = *DateTime::Create(2024, 2, 29, 23, 59, 59, 999);
  EXPECT_EQ(value.Date().FormatIso(), "2024-02-29T00:00:00");
  EXPECT_EQ(value.Date().millisecond(), 0);
  EXPECT_EQ(value.TimeOfDay(), value - value.Date());
}

TEST(DateTime, DayOfWeekCountsFromSunday) {
  EXPECT_EQ(At("0001-01-01T00:00:00").dayOfWeek(), 1);  // a Monday
  EXPECT_EQ(At("2000-02-29T00:00:00").dayOfWeek(), 2);
  // An hour before midnight, the day must still be Sunday and not round up to Monday.
  EXPECT_EQ(At("2026-03-01T23:00:00").dayOfWeek(), 0);
  EXPECT_EQ(At("9999-12-31T00:00:00").dayOfWeek(), 5);
}

TEST(DateTime, AdditionsBeyondTheCalendarClampAndWarn) {
  // The scope makes this log the one that DateTime's warnings go to. It is declared last and so
  // ends first, while the log and the context it refers to still exist.
  Log log(false);
  Context context;
  context.log = &log;
  ContextScope scope(context);

  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  // In microseconds, 1e300 days is far beyond 64 bits, and converting such a double to an integer
  // is undefined, so the limit has to be applied while the amount is still a double.
  EXPECT_EQ(At("2026-03-01T00:00:00").AddDays(1e300), DateTime::MaxValue());
  // One warning for each of the three additions above; another clamping call placed before this
  // line would change the count.
  EXPECT_EQ(log.lines().size(), 3u);
  for (const Log::Line& line : log.lines()) EXPECT_EQ(line.level, Log::Level::Warning);
  EXPECT_EQ(DateTime::MaxValue().FormatIso(), "9999-12-31T23:59:59");
}

TEST(DateTime, IsoTextRoundTripsAndRejectsEverythingElse) {
  for (const char* text : {"2026-03-01T10:00:00", "0001-01-01T00:00:00", "9999-12-31T23:59:59", "2024-02-29T12:34:56"})
    EXPECT_EQ(At(text).FormatIso(), text);

  // The last text has the right length of 19, so length alone does not reject it. "+026" would
  // pass a number reader that allows signs, and "2026-02-30" has the right shape but names no day
  // of the calendar.
  for (const char* text :
       {"", "2026-3-01T10:00:00", "2026-03-01 10:00:00", "2026-03-01T10:00", "2026-03-01T10:00:00Z",
        "2026-03-01T10:00:00.000", " 2026-03-01T10:00:00", "2026-02-30T10:00:00", "2025-02-29T10:00:00",
        "2026-13-01T10:00:00", "2026-03-01T24:00:00", "2026-03-01T10:60:00", "2026-03-01T10:00:60",
        "0000-01-01T00:00:00", "+026-03-01T10:00:00", "2026-03-01t10:00:00", "20260301T100000xxxx"})
    EXPECT_FALSE(DateTime::ParseIso(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace engine

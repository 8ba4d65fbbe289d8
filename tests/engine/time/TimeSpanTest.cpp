/*
 * Pins down how a time span is built, split into parts, combined and clamped. Spans made from
 * doubles or 64-bit microsecond counts are read back as signed components and as totals, so a
 * mistake in conversion shows up from both sides. The later tests build on equality between
 * factories: sums and limits are compared with spans made in another unit. Out-of-range and NaN
 * inputs are expected to give a defined span, not an error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/time/TimeSpan.h"

namespace engine {
namespace {

// -(86400 + 1.25) is -86401.25 s: one day, one second and 250 ms, each of them negative. Flooring
// would give -2 days with positive remainders instead.
TEST(TimeSpan, ComponentsTruncateTowardZeroAndKeepTheSign) {
  struct Case {
    double seconds;
    int64_t days;
    int32_t hours, minutes, secs, millis;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0},           {59.999, 0, 0, 0, 59, 999}, {3661.5, 0, 1, 1, 1, 500},
      {49 * 3600.0, 2, 1, 0, 0, 0}, {-5400, 0, -1, -30, 0, 0},  {-(86400 + 1.25), -1, 0, 0, -1, -250},
  };
  for (const Case& c : cases) {
    const TimeSpan span = TimeSpan::FromSeconds(c.seconds);
    EXPECT_EQ(span.Days(), c.days) << c.seconds;
    EXPECT_EQ(span.Hours(), c.hours) << c.seconds;
    EXPECT_EQ(span.Minutes(), c.minutes) << c.seconds;
    EXPECT_EQ(span.Seconds(), c.secs) << c.seconds;
    EXPECT_EQ(span.Milliseconds(), c.millis) << c.seconds;
    EXPECT_NEAR(span.TotalSeconds(), c.seconds, 1e-6);
  }
}

TEST(TimeSpan, FactoriesAgreeOnOneLength) {
  const TimeSpan day = TimeSpan::FromDays(1);
  EXPECT_EQ(day, TimeSpan::FromHours(24));
  EXPECT_EQ(day, TimeSpan::FromMinutes(1440));
  EXPECT_EQ(day, TimeSpan::FromSeconds(86400));
  EXPECT_EQ(day, TimeSpan::FromMilliseconds(86400000));
  EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalSeconds(), 129600);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(-36).TotalDays(), -1.5);
  // Rounded to the nearest microsecond, not truncated.
  EXPECT_EQ(TimeSpan::FromSeconds(0.0000026).TotalMicroseconds(), 3);
  // -2.6 microseconds becomes -3, so rounding mirrors around zero; truncation would give -2.
  EXPECT_EQ(TimeSpan::FromSeconds(-0.0000026).TotalMicroseconds(), -3);
}

TEST(TimeSpan, ArithmeticAndOrder) {
  const TimeSpan a = TimeSpan::FromSeconds(90);
  const TimeSpan b = TimeSpan::FromSeconds(30);
  EXPECT_EQ(a + b, TimeSpan::FromMinutes(2));
  EXPECT_EQ(b - a, TimeSpan::FromMinutes(-1));
  EXPECT_EQ((b - a).Duration(), TimeSpan::FromMinutes(1));
  EXPECT_LT(b - a, TimeSpan::Zero());
  EXPECT_GT(a, b);
  TimeSpan sum;
  sum += a;
  sum -= b;
  EXPECT_EQ(sum, TimeSpan::FromMinutes(1));
}

TEST(TimeSpan, HugeValuesSaturateInsteadOfWrapping) {
  const TimeSpan max = TimeSpan::FromMicroseconds(std::numeric_limits<int64_t>::max());
  const TimeSpan min = TimeSpan::FromMicroseconds(std::numeric_limits<int64_t>::min());
  EXPECT_EQ(max + TimeSpan::FromSeconds(1), max);
  EXPECT_EQ(min - TimeSpan::FromSeconds(1), min);
  // The lowest int64_t has no positive counterpart, so a plain negation would overflow; the result
  // is clamped to the maximum.
  EXPECT_EQ(-min, max);
  EXPECT_EQ(TimeSpan::FromDays(1e300), max);
  EXPECT_EQ(TimeSpan::FromDays(-1e300), min);
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero());
}

}  // namespace
}  // namespace engine

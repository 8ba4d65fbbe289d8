/*
 * Builds spans from fractional units and does their arithmetic, saturating at the ends of the
 * 64-bit range instead of overflowing. The factories scale to microseconds and pass through
 * RoundMicros; the operators use the two saturating helpers.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Rounds a count of microseconds given as a double, saturating (NaN reads as 0).
int64_t RoundMicros(double micros) {
  // NaN fails both comparisons below and would otherwise reach llround, whose result for it is
  // unspecified.
  if (std::isnan(micros)) return 0;
  // 2^63 is exactly representable; anything at or beyond it saturates.
  if (micros >= 9223372036854775807.0) return kMax;
  if (micros <= -9223372036854775808.0) return kMin;
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return std::llround(micros);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMax : kMin;
  return sum;
}

int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  // The ends are swapped compared with addition: taking away a negative b can only overflow
  // upwards.
  if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kMax : kMin;
  return difference;
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return TimeSpan(RoundMicros(milliseconds * MicrosPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(RoundMicros(seconds * MicrosPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(RoundMicros(minutes * MicrosPerMinute)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundMicros(hours * MicrosPerHour)); }
TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundMicros(days * MicrosPerDay)); }

TimeSpan TimeSpan::Duration() const { return micros_ < 0 ? -*this : *this; }

// The negated minimum is one more than the maximum, so it saturates; Duration relies on this to
// stay non-negative.
TimeSpan TimeSpan::operator-() const { return TimeSpan(micros_ == kMin ? kMax : -micros_); }

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(SaturatingAdd(micros_, other.micros_)); }

TimeSpan TimeSpan::operator-(TimeSpan other) const { return TimeSpan(SaturatingSub(micros_, other.micros_)); }

}  // namespace engine

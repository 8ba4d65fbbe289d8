#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time, counted in whole microseconds. Fine enough that a
// clock advanced by 1/60 s every frame does not drift visibly. Arithmetic that
// would leave the 64-bit range saturates at its ends.
class TimeSpan {
 public:
  static constexpr int64_t MicrosPerMillisecond = 1000;
  static constexpr int64_t MicrosPerSecond = 1000 * MicrosPerMillisecond;
  static constexpr int64_t MicrosPerMinute = 60 * MicrosPerSecond;
  static constexpr int64_t MicrosPerHour = 60 * MicrosPerMinute;
  static constexpr int64_t MicrosPerDay = 24 * MicrosPerHour;

  constexpr TimeSpan() = default;

  static constexpr TimeSpan FromMicroseconds(int64_t micros) { return TimeSpan(micros); }
  // The fractional factories round to the nearest microsecond.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);
  static TimeSpan Zero() { return TimeSpan(); }

  // Whole components, truncated toward zero and carrying the sign of the span
  // (-1.5 h has Hours() == -1 and Minutes() == -30).
  int64_t Days() const { return micros_ / MicrosPerDay; }
  int32_t Hours() const { return static_cast<int32_t>(micros_ / MicrosPerHour % 24); }
  int32_t Minutes() const { return static_cast<int32_t>(micros_ / MicrosPerMinute % 60); }
  int32_t Seconds() const { return static_cast<int32_t>(micros_ / MicrosPerSecond % 60); }
  int32_t Milliseconds() const { return static_cast<int32_t>(micros_ / MicrosPerMillisecond % 1000); }

  // The whole span in one unit, with its fraction.
  double TotalDays() const { return static_cast<double>(micros_) / MicrosPerDay; }
  double TotalHours() const { return static_cast<double>(micros_) / MicrosPerHour; }
  double TotalMinutes() const { return static_cast<double>(micros_) / MicrosPerMinute; }
  double TotalSeconds() const { return static_cast<double>(micros_) / MicrosPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(micros_) / MicrosPerMillisecond; }
  int64_t TotalMicroseconds() const { return micros_; }

  TimeSpan Duration() const;  // the absolute length
  TimeSpan operator-() const;
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(int64_t micros) : micros_(micros) {}

  int64_t micros_ = 0;
};

}  // namespace engine

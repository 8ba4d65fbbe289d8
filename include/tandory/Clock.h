#pragma once

#include <cstdint>

/// @file
/// The local wall clock the layer's daily and hourly rules read.

namespace tandory {

/// A local date and time.
struct LocalTime {
  int32_t year = 2000;      ///< Four digits.
  int32_t month = 1;        ///< 1..12.
  int32_t day = 1;          ///< 1..31, as the month has.
  int32_t hour = 0;         ///< 0..23.
  int32_t minute = 0;       ///< 0..59.
  int32_t second = 0;       ///< 0..59.
  int32_t millisecond = 0;  ///< 0..999.
};

/// The local wall clock, for a host that keeps its own time (a server's, or a
/// fake one in its tests). Without one the layer reads the system's local clock.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The local date and time now. A date that does not exist (February 30) is
  /// logged and the layer keeps the last good one.
  virtual LocalTime Now() = 0;
  /// Called once per Layer::Update with that frame's time, before anything reads
  /// the clock; a clock that follows real time ignores it, a fake one moves on.
  virtual void Advance(double seconds) { static_cast<void>(seconds); }
};

}  // namespace tandory

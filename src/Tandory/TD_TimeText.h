#pragma once

#include <cstdint>
#include <string>

namespace Tandory {

// The clock texts the panels show: two-digit fields, the lock countdowns and
// the free wheel's minutes and seconds. A value outside what a text can say is
// clamped to its nearest end: no text is ever negative or garbled.
class TD_TimeText {
 public:
  // 7 -> "07", 42 -> "42"; a negative value shows as "00".
  static std::string TwoDigits(int32_t value);
  // A countdown in whole seconds as hours:minutes:seconds, hours with at least
  // two digits ("00:59:59"); below 0 it shows "00:00:00".
  static std::string Countdown(int32_t seconds);
  // Minutes and seconds of a float time, cut to whole numbers ("01:59" for
  // 119.5), from "00:00" (below 0, or not a number) to "99:59".
  static std::string MinutesSeconds(float seconds);
};

}  // namespace Tandory

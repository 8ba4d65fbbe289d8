#pragma once

#include <cstdint>
#include <string>

namespace Tandory {

// The clock texts the panels show: two-digit fields and the lock countdowns.
class TD_TimeText {
 public:
  // 7 -> "07", 42 -> "42".
  static std::string TwoDigits(int32_t value);
  // A countdown in whole seconds as hours:minutes:seconds, hours with at least two digits ("00:59:59").
  static std::string Countdown(int32_t seconds);
};

}  // namespace Tandory

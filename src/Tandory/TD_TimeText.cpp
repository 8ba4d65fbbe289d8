/*
 * Splits seconds into fixed-width clock text: 3725 becomes 01:02:05, and 360000 becomes 100:00:00,
 * as hours never wrap.
 */
#include "Tandory/TD_TimeText.h"

namespace Tandory {

std::string TD_TimeText::TwoDigits(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string TD_TimeText::Countdown(int32_t seconds) {
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace Tandory

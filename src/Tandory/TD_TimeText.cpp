#include "Tandory/TD_TimeText.h"

#include <algorithm>
#include <cmath>

namespace Tandory {

namespace {
constexpr int32_t kMostMinutesSeconds = 99 * 60 + 59;
}  // namespace

std::string TD_TimeText::TwoDigits(int32_t value) {
  value = std::max(value, 0);
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string TD_TimeText::Countdown(int32_t seconds) {
  seconds = std::max(seconds, 0);
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

std::string TD_TimeText::MinutesSeconds(float seconds) {
  // Clamped as a float first: a float beyond the int range has no int to become.
  const float clamped = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, kMostMinutesSeconds + 0.5f);
  const auto whole = std::min(static_cast<int32_t>(clamped), kMostMinutesSeconds);
  return TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60);
}

}  // namespace Tandory

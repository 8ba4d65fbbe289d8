/*
 * Reads the system clock, splits it into local calendar fields and passes them to
 * DateTime::Create; either failure yields the default DateTime.
 */
#include "engine/time/SystemClock.h"

#include <chrono>
#include <ctime>

#include "engine/platform/FailMacros.h"

namespace engine {

DateTime SystemClock::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  ENGINE_FAIL_COND_V_MSG(!localtime_r(&seconds, &local), DateTime(),
                         "Read SystemClock Error : the local time is unknown.");
  // tm counts years from 1900 and months from 0. A leap second can give tm_sec 60, which Create
  // would reject, so it is held at 59. Before 1970 the remainder is negative: -250 becomes 750.
  const auto value = DateTime::Create(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                                      static_cast<int32_t>(millis < 0 ? millis + 1000 : millis));
  ENGINE_FAIL_COND_V_MSG(!value, DateTime(), "Read SystemClock Error : the local time is outside years 1..9999.");
  return *value;
}

}  // namespace engine

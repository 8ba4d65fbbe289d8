/*
 * Holds a date and time that moves by frame steps, keeping the part below a microsecond for the
 * next step.
 */
#include "engine/time/FakeClock.h"

#include <cmath>

namespace engine {

void FakeClock::Advance(double seconds) {
  if (!std::isfinite(seconds)) return;
  const double micros = seconds * TimeSpan::MicrosPerSecond + carriedMicros_;
  const double whole = std::trunc(micros);
  // Converting a double beyond the int64_t range is undefined, so huge steps take the saturating
  // TimeSpan path.
  if (std::fabs(whole) >= 9.0e18) {  // beyond any calendar date: let the addition clamp
    Set(now_ + TimeSpan::FromSeconds(seconds));
    return;
  }
  // A step of 1/60 s is about 16666.67 microseconds: 16666 are added now and 0.67 waits.
  carriedMicros_ = micros - whole;
  now_ = now_ + TimeSpan::FromMicroseconds(static_cast<int64_t>(whole));
}

void FakeClock::Set(DateTime value) {
  now_ = value;
  carriedMicros_ = 0.0;
}

}  // namespace engine

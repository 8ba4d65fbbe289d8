#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"

namespace engine {

// A wall clock that stands still until it is told to move: by the frame loop
// (each frame's unscaled time), by a test or by the automation driver.
class FakeClock final : public WallClock {
 public:
  explicit FakeClock(DateTime start) : now_(start) {}

  DateTime Now() override { return now_; }
  // Moves by the given seconds; a negative value moves back. Fractions below a
  // microsecond are carried to the next call, so many small frame steps add up
  // exactly.
  void Advance(double seconds) override;
  void Advance(TimeSpan span) { now_ = now_ + span; }
  // Jumps to the value and drops any carried fraction.
  void Set(DateTime value);

 private:
  DateTime now_;
  double carriedMicros_ = 0.0;
};

}  // namespace engine

#pragma once

#include "engine/time/DateTime.h"

namespace engine {

// The device's local date and time, as the world sees it. The frame loop passes
// every frame's unscaled time to Advance; a clock that reads the machine ignores it,
// a fake clock moves by it.
class WallClock {
 public:
  virtual ~WallClock() = default;

  virtual DateTime Now() = 0;
  virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace engine

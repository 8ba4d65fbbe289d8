#pragma once

#include "engine/time/WallClock.h"

namespace engine {

// The machine's local date and time, to the millisecond.
class SystemClock final : public WallClock {
 public:
  DateTime Now() override;
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

class Driver;

// The driver commands that run frames or set how they run: frames, wait,
// set_dt, time_scale.
class FrameCommands {
 public:
  static void Register(Driver& driver);

  // How many frames of `frameTime` make up `seconds`: the fewest whose sum
  // reaches it, forgiving the rounding of a float frame time (60 frames of
  // 1/60 are one second).
  static int64_t FramesFor(double seconds, float frameTime);
};

}  // namespace engine

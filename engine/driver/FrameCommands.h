#pragma once

#include <cstdint>

namespace engine {

class Driver;

// The driver commands that run frames or set how they run: frames, wait,
// set_dt, time_scale.
class FrameCommands {
 public:
  static void Register(Driver& driver);

  // The most frames one command may run (wait, frames, until): beyond it a single
  // command would hold the driver for days, surely a typo.
  static constexpr int64_t kMaxFrames = 100'000'000;
  // The shortest frame time set_dt takes: a float frame time below it would
  // round towards 0 and a wait would run no frame at all.
  static constexpr double kMinFrameTime = 1e-4;
  static constexpr double kMaxFrameTime = 3600.0;

  // How many frames of `frameTime` make up `seconds`: the fewest whose sum
  // reaches it, forgiving the rounding of a float frame time (60 frames of
  // 1/60 are one second).
  static int64_t FramesFor(double seconds, float frameTime);
};

}  // namespace engine

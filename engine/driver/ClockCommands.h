#pragma once

namespace engine {

class Driver;

// The driver commands that move the wall clock without running frames:
// clock_set and clock_advance. Only a fake clock can be moved.
class ClockCommands {
 public:
  static void Register(Driver& driver);
};

}  // namespace engine

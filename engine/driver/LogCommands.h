#pragma once

namespace engine {

class Driver;

// The driver commands that read what the world recorded: log (the engine log
// after a line number) and urls (every URL the application opened).
class LogCommands {
 public:
  static void Register(Driver& driver);
};

}  // namespace engine

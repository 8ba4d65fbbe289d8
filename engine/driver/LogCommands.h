#pragma once

namespace engine {

class Driver;

// The driver commands that read what the world recorded: log (the engine log
// after a line number), urls (every URL the application opened) and sounds
// (every sound the audio backend was asked to play, oldest first).
class LogCommands {
 public:
  static void Register(Driver& driver);
};

}  // namespace engine

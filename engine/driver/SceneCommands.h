#pragma once

namespace engine {

class Driver;

// The driver commands that look at scene objects: tree, find, get.
class SceneCommands {
 public:
  static void Register(Driver& driver);
};

}  // namespace engine

#pragma once

#include <nlohmann/json.hpp>

#include "host/GameWorldOptions.h"

namespace engine {
class World;
}

namespace sim {

// Whoever records a simulated player's worlds for `tandory replay`: it hears
// of each world as it is made (before its launch), of every input the bot
// gives that is no pointer event (as the driver command that has the same
// effect), of a break, and of the world's end. Pointer events, frames and
// pauses it takes from the world itself.
class PlayRecorder {
 public:
  virtual ~PlayRecorder() = default;
  virtual void WorldMade(engine::World& world, const host::GameWorldOptions& options) = 0;
  virtual void Command(engine::World& world, const nlohmann::json& driverCommand) = 0;
  virtual void Break(engine::World& world, const nlohmann::json& broken) = 0;
  // `killed`: the world is dropped without its exit, so its recording has no end.
  virtual void WorldEnded(engine::World& world, bool killed) = 0;
};

}  // namespace sim

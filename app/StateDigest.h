#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}  // namespace engine

namespace app {

// The state a recording checks its replay against: the settings store's
// contents, the pop stack, the current game panel and the balances. The parts
// are kept beside their hash, so that a divergence can name what differs.
class StateDigest {
 public:
  // {"store":{...},"popStack":[...],"currentGamePanel":...,"balances":{...}}; in the world's context.
  static nlohmann::json Parts(engine::World& world);
  static std::string Hash(const nlohmann::json& parts);
  // The first part (and key) that differs, with both values, in one line; empty when equal.
  static std::string FirstDifference(const nlohmann::json& recorded, const nlohmann::json& replayed);
};

}  // namespace app

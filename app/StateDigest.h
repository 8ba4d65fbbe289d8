#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}  // namespace engine

namespace app {

// The state a recording checks its replay against: the settings store's
// contents, the pop stack, the current game panel, the balances, the clock,
// the random source, the routines running and the active scene objects. The
// parts are kept beside their hash, so that a divergence can name what differs.
class StateDigest {
 public:
  // {"store":{...},"popStack":[...],"currentGamePanel":...,"balances":{...},"clock":{...},
  //  "random":{...},"routines":{...},"scene":{...}}; in the world's context.
  static nlohmann::json Parts(engine::World& world);
  static std::string Hash(const nlohmann::json& parts);
  // The first part (and key) that differs, with both values, in one line,
  // followed by the other parts that differ; empty when equal.
  static std::string FirstDifference(const nlohmann::json& recorded, const nlohmann::json& replayed);

  // The parts that Parts adds to the layer's state, each on its own.
  // {"now":"2026-03-01T10:00:01.016666","realtime":1.01,"time":1.01,"timeScale":1}
  static nlohmann::json Clock(engine::World& world);
  // {"state":"<64 hex digits>","draws":N}
  static nlohmann::json RandomSource(engine::World& world);
  // How many routines run under each "object:name" (an unnamed one as "object:(unnamed)").
  static nlohmann::json Routines(engine::World& world);
  // {"active":N,"digest":"<16 hex digits>"}: the active objects of every loaded
  // scene, by name and depth in tree order.
  static nlohmann::json Scene(engine::World& world);
};

}  // namespace app

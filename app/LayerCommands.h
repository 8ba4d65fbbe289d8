#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace app {

// The driver commands that reach into the layer: save, call, ops, state, set.
void RegisterLayerCommands(engine::Driver& driver, engine::World& world);

// The layer's state as the "state" command answers it (an empty object before the layer loads).
nlohmann::json LayerState();

}  // namespace app

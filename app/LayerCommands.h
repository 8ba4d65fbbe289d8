#pragma once

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace app {

// The driver commands that reach into the layer: save, call, ops, state, set.
void RegisterLayerCommands(engine::Driver& driver, engine::World& world);

}  // namespace app

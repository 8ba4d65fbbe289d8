#pragma once

#include <string>

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace app {

// The game's driver commands for `tandory play --headless --driver`, added to
// the engine's own: those of the layer, the ads and the host game, and the
// screenshot. Registered here both for a session and for `play --help`, whose
// table is made from the same registrations.
void RegisterPlayCommands(engine::Driver& driver, engine::World& world);

// Every driver command of `play --driver` with its fields, as `play --help`
// prints it and {"cmd":"help"} lists it.
std::string PlayDriverCommandTable();

}  // namespace app

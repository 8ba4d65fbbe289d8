#pragma once

namespace engine {
class Driver;
class World;
}  // namespace engine

namespace app {

// The driver commands of the ads and the host game: ads (scripts the simulated
// ad network), ad_log, attribution and host.
void RegisterAdsCommands(engine::Driver& driver, engine::World& world);

}  // namespace app

#include "app/PlayDriverCommands.h"

#include <sstream>

#include "app/LayerCommands.h"
#include "app/Screenshot.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"

namespace app {

void RegisterPlayCommands(engine::Driver& driver, engine::World& world) {
  RegisterLayerCommands(driver, world);
  RegisterScreenshotCommand(driver, world);
}

std::string PlayDriverCommandTable() {
  // A bare world: registering runs nothing, and the table is the one a session's driver has.
  engine::World world;
  world.log().SetEcho(false);
  std::istringstream noInput;
  std::ostringstream noReplies;
  engine::Driver driver(world, noInput, noReplies);
  RegisterPlayCommands(driver, world);
  return driver.HelpTable();
}

}  // namespace app

/*
 * Turns the current frame of a world into a PNG, through one routine shared by the scenario batch
 * and the driver command. The batch builds, launches and sets up a new world for each scenario but
 * keeps one renderer for them all. The command draws the session's running world, with a renderer
 * kept from shot to shot.
 */
#include "app/Screenshot.h"

#include <memory>
#include <ostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/ScreenshotScenarios.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"
#include "host/GameWorld.h"

namespace app {

namespace {
// Screenshots are repeatable unless the command line says otherwise.
constexpr uint64_t kScreenshotSeed = 7;
constexpr const char* kScreenshotClock = "2026-03-01T10:00:00";
}  // namespace

// The size is set on every call because the renderer outlives a single picture: after a 720x1280
// scenario the next one may need 1080x2160.
bool WriteScreenshot(engine::World& world, engine::SoftwareRenderer& renderer, const std::filesystem::path& file,
                     std::string& error) {
  // The picture has the screen's pixels; the canvas is scaled onto them as on the device.
  renderer.SetOutputSize(world.screen().pixelWidth(), world.screen().pixelHeight());
  engine::SceneDrawer drawer(renderer);
  drawer.Draw(world);
  return renderer.SavePng(file, error);
}

// Returns 0 when every picture was written, 1 when the folder could not be made or some picture
// failed, and 2 as soon as a world cannot be made, which leaves the remaining scenarios undone.
int RunScreenshots(const host::GameWorldOptions& given, const std::filesystem::path& outDir, std::ostream& out,
                   std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    err << "tandory: screenshot: cannot make " << outDir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  host::GameWorldOptions options = given;
  if (!options.seed) options.seed = kScreenshotSeed;
  if (!options.clock) options.clock = kScreenshotClock;

  engine::SoftwareRenderer renderer;
  int failures = 0;
  for (const ScreenshotScenario& scenario : ScreenshotScenarios()) {
    std::string error;
    // A new copy for each scenario, so that one scenario's own size does not carry over to the
    // next: after one at 1080x2160, a scenario at 0 x 0 gets the command line's size again.
    host::GameWorldOptions sized = options;
    if (scenario.screenWidth > 0 && scenario.screenHeight > 0) {
      sized.screenWidth = scenario.screenWidth;
      sized.screenHeight = scenario.screenHeight;
    }
    std::unique_ptr<engine::World> world = host::MakeGameWorld(sized, error);
    if (!world) {
      err << "tandory: " << error << "\n";
      return 2;
    }
    // The launch comes before the set-up, which expects a launched world. The entered scope covers
    // the set-up alone and has ended by the time the picture is drawn.
    world->Launch(0);
    {
      auto scope = world->Enter();
      scenario.setUp(*world);
    }
    std::filesystem::path file = outDir / (scenario.name + ".png");
    if (!WriteScreenshot(*world, renderer, file, error)) {
      err << "tandory: screenshot " << scenario.name << ": " << error << "\n";
      // A picture that fails does not cost the others; it only turns the exit code into 1.
      ++failures;
      continue;
    }
    out << file.string() << "\n";
  }
  return failures ? 1 : 0;
}

// The handler keeps a reference to the world, so the world must outlive the registered command.
// Copies of the handler share the one renderer slot through the outer pointer.
void RegisterScreenshotCommand(engine::Driver& driver, engine::World& world) {
  // One surface for the session: its pictures and text stay cached between shots.
  // Made at the first shot: a session that takes none never loads the drawing libraries.
  auto renderer = std::make_shared<std::unique_ptr<engine::SoftwareRenderer>>();
  driver.Register("screenshot", {{R"({"cmd":"screenshot","file":F})"}, "write a PNG of the current frame"},
                  [renderer, &world](const nlohmann::json& cmd) {
                    // The presence test has to come first: the command is const, and indexing a
                    // const JSON object with a missing key is undefined.
                    if (!cmd.contains("file") || !cmd["file"].is_string() || cmd["file"].get<std::string>().empty())
                      throw engine::DriverError("screenshot needs \"file\": the PNG to write");
                    std::string file = cmd["file"].get<std::string>(), error;
                    if (!*renderer) *renderer = std::make_unique<engine::SoftwareRenderer>();
                    if (!WriteScreenshot(world, **renderer, file, error))
                      throw engine::DriverError("screenshot: " + error);
                    return nlohmann::json{{"file", file},
                                          {"width", world.screen().pixelWidth()},
                                          {"height", world.screen().pixelHeight()}};
                  });
}

}  // namespace app

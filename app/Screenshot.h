#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "host/GameWorldOptions.h"

namespace engine {
class Driver;
class SoftwareRenderer;
class World;
}  // namespace engine

namespace app {

// Draws the world as it is now with the software renderer and writes the
// frame to `file` as a PNG; false with `error` set when it cannot.
bool WriteScreenshot(engine::World& world, engine::SoftwareRenderer& renderer, const std::filesystem::path& file,
                     std::string& error);

// tandory screenshot --out DIR: one PNG per screenshot scenario, each in a
// fresh world launched from `options` (a fixed seed and clock unless they are
// given; the settings store in memory unless --data-dir is). Reports each
// file on `out`; returns the exit code.
int RunScreenshots(const host::GameWorldOptions& options, const std::filesystem::path& outDir, std::ostream& out,
                   std::ostream& err);

// The driver command {"cmd":"screenshot","file":F}.
void RegisterScreenshotCommand(engine::Driver& driver, engine::World& world);

}  // namespace app

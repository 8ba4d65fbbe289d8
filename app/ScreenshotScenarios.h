#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace app {

// One screen of the screenshot mode: the PNG's name and how a freshly
// launched world is brought to that screen (open a pop, run frames until its
// entry has played), on a screen of its own size or, at 0 x 0, the size the
// command line gives. The world's context is installed while it runs.
struct ScreenshotScenario {
  std::string name;
  std::function<void(engine::World&)> setUp;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
};

// Every screen the screenshot mode writes, in order.
const std::vector<ScreenshotScenario>& ScreenshotScenarios();

}  // namespace app

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace app {

// One screen of the screenshot mode: the PNG's name and how a freshly
// launched world is brought to that screen (open a pop, run frames until its
// entry has played). The world's context is installed while it runs.
struct ScreenshotScenario {
  std::string name;
  std::function<void(engine::World&)> setUp;
};

// Every screen the screenshot mode writes, in order.
const std::vector<ScreenshotScenario>& ScreenshotScenarios();

}  // namespace app

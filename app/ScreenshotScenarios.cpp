#include "app/ScreenshotScenarios.h"

#include "engine/core/World.h"

namespace app {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// Runs frames for that long, so that entry animations have finished.
void Settle(engine::World& world, float seconds) {
  for (float t = 0; t < seconds; t += kFrameTime) world.RunFrame(kFrameTime);
}

}  // namespace

// A new screen is one more entry: set the world up through the layer, as a
// player would get there, then let it settle. For a pop, for instance:
//   {"TD_PopPanel_Shop", [](engine::World& w) {
//      Tandory::UI::TD_UIManager::Instance->ShowPopPanelAsync(Tandory::UI::TD_PopPanelType::ShopPanel);
//      Settle(w, 1.0f);
//    }},
const std::vector<ScreenshotScenario>& ScreenshotScenarios() {
  static const std::vector<ScreenshotScenario> scenarios = {
      // The game scene as a player sees it once the launch has played out.
      {"Game", [](engine::World& w) { Settle(w, 1.0f); }},
  };
  return scenarios;
}

}  // namespace app

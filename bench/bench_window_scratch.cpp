// The window's frame with the scratch cards open and a finger rubbing the
// cover every frame: the game world over the built assets, drawn by SDL's
// window renderer (a display is needed; scripts/bench gives it a virtual one).
// The card is kept from finishing, and its cover is renewed once rubbed
// away, so that every frame erases. Goal: a median of at most 5 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/core/World.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "host/GameWorld.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_WindowFrameScratching(benchmark::State& state) {
  std::string error;
  auto window = engine::SdlWindowRenderer::Open("Tandory bench", engine::SdlWindowRenderer::kDefaultWidth,
                                                engine::SdlWindowRenderer::kDefaultHeight, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  host::GameWorldOptions options;
  options.assets = TANDORY_ASSETS;
  options.clock = "2026-03-01T10:00:00";
  options.seed = 1;
  options.switchPort = 9;
  options.attributionPort = 9;
  auto world = host::MakeGameWorld(options, error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::ContextScope scope(world->context());
  world->log().SetEcho(false);
  world->Launch(0);
  engine::SceneDrawer drawer(*window);
  world->SetRenderer([&] { drawer.Draw(*world); });
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      window->PumpEvents(*world);
      world->RunFrame(kDt);
    }
  };
  run(60);
  auto& ui = *Tandory::UI::TD_UIManager::Instance;
  while (!ui.PopStackNames().empty()) {
    ui.CloseTopPopPanelAsync();
    run(30);
  }
  ui.MenuPanel->SetTDButtonState(true);
  run(40);
  ui.MenuPanel->OnScratchButtonClick();
  run(10);
  auto* panel = dynamic_cast<Tandory::UI::TD_GamePanel_Scratch*>(
      ui.Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::ScratchPanel)));
  if (!panel) {
    state.SkipWithError("the scratch panel did not open");
    return;
  }
  const engine::Rect cover = panel->img_Mask->transform().screenRect();
  engine::EventSystem& input = world->eventSystem();
  input.QueuePointerDown(cover.x + 20, cover.y + cover.height - 20);
  run(1);

  std::vector<double> times;
  int64_t frame = 0;
  for (auto _ : state) {
    // A zigzag down the cover, 18 px a frame.
    const float t = static_cast<float>(frame % 400) / 400.0f;
    const float x = cover.x + 20 + (cover.width - 40) * std::fabs(std::fmod(t * 8.0f, 2.0f) - 1.0f);
    const float y = cover.y + cover.height - 20 - (cover.height - 40) * t;
    input.QueueDrag(x, y);
    panel->trans_UnShow = panel->trans_Cards;
    if (frame % 400 == 399) panel->cam_brush->Clear();
    const auto start = std::chrono::steady_clock::now();
    window->PumpEvents(*world);
    world->RunFrame(kDt);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++frame;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
  state.counters["p99_ms"] = times.empty() ? 0.0 : times[std::min(times.size() - 1, times.size() * 99 / 100)];
  world->SetRenderer(nullptr);
}
BENCHMARK(BM_WindowFrameScratching)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

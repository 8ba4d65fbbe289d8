// The window's frame with the slot machine open and its reels scrolling: the
// game world over the built assets, drawn by SDL's window renderer (a display
// is needed; scripts/bench gives it a virtual one). A losing spin starts again
// whenever one ends, so that every frame moves the reels. Goal: a median of at
// most 5 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/core/World.h"
#include "host/GameWorld.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_WindowFrameSpinning(benchmark::State& state) {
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
  ui.MenuPanel->OnSlotsButtonClick2();
  run(40);
  using Tandory::UI::TD_GamePanel_Slots;
  auto* slots =
      dynamic_cast<TD_GamePanel_Slots*>(ui.Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::SlotsPanel)));
  if (!slots) {
    state.SkipWithError("the slots panel did not open");
    return;
  }

  std::vector<double> times;
  for (auto _ : state) {
    if (!slots->isSpining) {
      slots->isSpining = true;
      slots->rewardType = TD_GamePanel_Slots::RewardType::Null;
      slots->StartCoroutine("StartSpin", slots->StartSpin());
    }
    const auto start = std::chrono::steady_clock::now();
    window->PumpEvents(*world);
    world->RunFrame(kDt);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
  state.counters["p99_ms"] = times.empty() ? 0.0 : times[std::min(times.size() - 1, times.size() * 99 / 100)];
  world->SetRenderer(nullptr);
}
BENCHMARK(BM_WindowFrameSpinning)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The wheel's turn, headless: the shipped game world with the wheel game
// open and a spin always under way (a new one starts as soon as one ends),
// against the same world with the wheel at rest. The difference is what the
// turn costs per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchWorld.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/GamePanels/TD_WheelSpin.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "host/GameWorld.h"

namespace {

using Tandory::UI::TD_GamePanel_Wheel;
using Tandory::UI::TD_UIManager;
using Tandory::UI::TD_WheelSpin;

constexpr float kDt = 1.0f / 60.0f;

struct WheelWorld {
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::ContextScope> scope;
  TD_GamePanel_Wheel* wheel = nullptr;
};

// The game world, the start-up out-wheel closed, the wheel game open.
WheelWorld OpenWheel() {
  WheelWorld w;
  host::GameWorldOptions options = benchworld::Options(TANDORY_ASSETS);
  std::string error;
  w.world = host::MakeGameWorld(options, error);
  w.scope = std::make_unique<engine::ContextScope>(w.world->context());
  w.world->log().SetEcho(false);
  w.world->Launch(0);
  for (int i = 0; i < 30; ++i) w.world->RunFrame(kDt);
  TD_UIManager* ui = TD_UIManager::Instance;
  ui->ClosePopPanelAsync(Tandory::UI::TD_PopPanelType::OutWheelPanel);
  for (int i = 0; i < 30; ++i) w.world->RunFrame(kDt);
  ui->MenuPanel->OnWheelButtonClick();
  for (int i = 0; i < 5; ++i) w.world->RunFrame(kDt);
  w.wheel = dynamic_cast<TD_GamePanel_Wheel*>(ui->Current_GamePanel.get());
  return w;
}

void BM_WheelAtRestFrame(benchmark::State& state) {
  WheelWorld w = OpenWheel();
  for (auto _ : state) w.world->RunFrame(kDt);
}
BENCHMARK(BM_WheelAtRestFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The turn alone, routine and all, on the panel's own wheel: restarted whenever it ends.
void BM_WheelTurningFrame(benchmark::State& state) {
  WheelWorld w = OpenWheel();
  if (!w.wheel) {
    state.SkipWithError("the wheel panel did not open");
    return;
  }
  engine::Coroutine turn;
  int32_t sector = 0;
  int64_t turns = 0;
  for (auto _ : state) {
    if (!turn.running()) {
      turn = w.wheel->StartCoroutine(TD_WheelSpin::Turn(*w.wheel->rect_wheel, sector));
      sector = (sector + 5) % 12;
      ++turns;
    }
    w.world->RunFrame(kDt);
  }
  state.counters["turns"] = static_cast<double>(turns);
}
BENCHMARK(BM_WheelTurningFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The dice board in the real game world. Headless: one frame with the board
// idle and one while a roll runs from the press to the landing, over and over;
// the difference is what a roll costs a frame (goal: under 10 us). In the SDL
// window (a virtual display where there is none): a drawn frame with the board
// and the bonus machine's pop open (goal: at most 5 ms median). The window
// case is skipped when no window can be opened.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchWorld.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/core/World.h"
#include "host/GameWorld.h"

namespace {

using Tandory::TD_Manager;
using Tandory::UI::TD_GamePanel_Dice;
using Tandory::UI::TD_UIManager;

constexpr float kDt = 1.0f / 60.0f;

// A launched game world with the board open from the menu and nothing in front of it.
struct DiceWorld {
  explicit DiceWorld(const char* assets) {
    host::GameWorldOptions options = benchworld::Options(assets);
    std::string error;
    world = host::MakeGameWorld(options, error);
    scope = std::make_unique<engine::ContextScope>(world->context());
    world->log().SetEcho(false);
    world->Launch(0);
    Run(0.5f);
    TD_UIManager* ui = TD_UIManager::Instance;
    while (ui->CloseTopPopPanelAsync()) Run(0.5f);
    ui->MenuPanel->OnDiceButtonClick();
    Run(0.5f);
    board =
        dynamic_cast<TD_GamePanel_Dice*>(ui->Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::DicePanel)));
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) world->RunFrame(kDt);
  }
  // Rolls again once the last roll has landed; energy and the board stay as they were.
  void KeepRolling() {
    if (!TD_Manager::Instance->canChangeGame) return;
    Tandory::Save::TD_SaveManager::DiceLife(Tandory::Save::TD_SaveManager::DiceMaxLife);
    Tandory::Save::TD_SaveManager::DiceCurrentStep(0);
    board->brick_reward.assign(TD_GamePanel_Dice::BrickCount, TD_GamePanel_Dice::BrickType::Empty);
    board->OnRollButtonClick();
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::ContextScope> scope;
  TD_GamePanel_Dice* board = nullptr;
};

void BM_DiceBoardIdleFrame(benchmark::State& state) {
  DiceWorld w(TANDORY_ASSETS);
  for (auto _ : state) w.world->RunFrame(kDt);
}
BENCHMARK(BM_DiceBoardIdleFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Landing on empty bricks pays nothing, so no pop comes between the rolls.
void BM_DiceRollFrame(benchmark::State& state) {
  DiceWorld w(TANDORY_ASSETS);
  int64_t rolls = 0;
  for (auto _ : state) {
    if (TD_Manager::Instance->canChangeGame) ++rolls;
    w.KeepRolling();
    w.world->RunFrame(kDt);
  }
  state.counters["rolls"] = static_cast<double>(rolls);
}
BENCHMARK(BM_DiceRollFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_DiceWindowFrameWithPop(benchmark::State& state) {
  std::string error;
  std::unique_ptr<engine::SdlWindowRenderer> window = engine::SdlWindowRenderer::Open(
      "bench_dice", engine::SdlWindowRenderer::kDefaultWidth, engine::SdlWindowRenderer::kDefaultHeight, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  engine::SceneDrawer drawer(*window);
  DiceWorld w(TANDORY_BUILT_ASSETS);
  engine::World& world = *w.world;
  world.SetRenderer([&] { drawer.Draw(world); });
  TD_UIManager::Instance->ShowPopPanelAsync(Tandory::UI::TD_PopPanelType::DiceSlotsPanel);
  w.Run(1.0f);
  for (auto _ : state) {
    window->PumpEvents(world);
    world.RunFrame(kDt);
  }
  world.SetRenderer(nullptr);
}
BENCHMARK(BM_DiceWindowFrameWithPop)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The window's frame with the slot machine open and its reels scrolling: the
// game world over the built assets, drawn by SDL's window renderer (a display
// is needed; scripts/bench gives it a virtual one). A losing spin starts again
// whenever one ends, so that every frame moves the reels. Goal: a median of at
// most 5 ms.

#include <benchmark/benchmark.h>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"

#include "WindowBench.h"

namespace {

void BM_WindowFrameSpinning(benchmark::State& state) {
  WindowBench bench;
  if (!bench.Open(state)) return;
  auto& ui = *Tandory::UI::TD_UIManager::Instance;
  ui.MenuPanel->OnSlotsButtonClick2();
  bench.Run(40);
  using Tandory::UI::TD_GamePanel_Slots;
  auto* slots =
      dynamic_cast<TD_GamePanel_Slots*>(ui.Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::SlotsPanel)));
  if (!slots) {
    state.SkipWithError("the slots panel did not open");
    return;
  }

  for (auto _ : state) {
    if (!slots->isSpining) {
      slots->isSpining = true;
      slots->rewardType = TD_GamePanel_Slots::RewardType::Null;
      slots->StartCoroutine("StartSpin", slots->StartSpin());
    }
    bench.TimedFrame();
  }
  bench.Report(state);
}
BENCHMARK(BM_WindowFrameSpinning)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

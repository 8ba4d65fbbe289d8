// The window's frame with the scratch cards open and a finger rubbing the
// cover every frame: the game world over the built assets, drawn by SDL's
// window renderer (a display is needed; scripts/bench gives it a virtual one).
// The card is kept from finishing, and its cover is renewed once rubbed
// away, so that every frame erases. Goal: a median of at most 5 ms.

#include <benchmark/benchmark.h>

#include <cmath>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include "WindowBench.h"

namespace {

void BM_WindowFrameScratching(benchmark::State& state) {
  WindowBench bench;
  if (!bench.Open(state)) return;
  auto& ui = *Tandory::UI::TD_UIManager::Instance;
  ui.MenuPanel->SetTDButtonState(true);
  bench.Run(40);
  ui.MenuPanel->OnScratchButtonClick();
  bench.Run(10);
  auto* panel = dynamic_cast<Tandory::UI::TD_GamePanel_Scratch*>(
      ui.Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::ScratchPanel)));
  if (!panel) {
    state.SkipWithError("the scratch panel did not open");
    return;
  }
  const engine::Rect cover = panel->img_Mask->transform().screenRect();
  engine::EventSystem& input = bench.world().eventSystem();
  input.QueuePointerDown(cover.x + 20, cover.y + cover.height - 20);
  bench.Run(1);

  int64_t frame = 0;
  for (auto _ : state) {
    // A zigzag down the cover, 18 px a frame.
    const float t = static_cast<float>(frame % 400) / 400.0f;
    const float x = cover.x + 20 + (cover.width - 40) * std::fabs(std::fmod(t * 8.0f, 2.0f) - 1.0f);
    const float y = cover.y + cover.height - 20 - (cover.height - 40) * t;
    input.QueueDrag(x, y);
    panel->trans_UnShow = panel->trans_Cards;
    if (frame % 400 == 399) panel->cam_brush->Clear();
    bench.TimedFrame();
    ++frame;
  }
  bench.Report(state);
}
BENCHMARK(BM_WindowFrameScratching)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

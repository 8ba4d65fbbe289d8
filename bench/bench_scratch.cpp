// Erasing a scratch card's cover for one frame's stroke: 60 brush points of
// a fast zigzag swipe drawn into the scratch layer of the shipped card (an
// 880 x 650 cover cut into 110 x 81 cells, a 70 px brush), then the cover
// drawn by the software renderer with the strokes cut out of it. Goal: under
// 1 ms for the erase (BM_EraseOneFrameStroke). The redraw of the erased
// cover is measured too, beside the same 1080 x 1920 frame without it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/ui/Image.h"

namespace {

constexpr int kPoints = 60;
constexpr float kBrushRadius = 70.0f;

class ScratchScene {
 public:
  ScratchScene() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    world_.screen().Resize(1080, 1920);
    world_.scenes().Register(0, "Bench", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    engine::GameObject& cover = world_.activeScene()->CreateRoot("img_Mask");
    cover.transform().PlaceAt({100, 560, 880, 650});
    image_ = &cover.AddComponent<engine::Image>();
    image_->color = {0.8f, 0.82f, 0.88f, 1};
    image_->material().SetFloat("_Alpha", 1.0f);
    engine::GameObject& cells = cover.CreateChild("cam_brush");
    cells.transform().SetAnchors({0, 0}, {1, 1});
    cells.transform().SetSizeDelta({0, 0});
    layer_ = &cells.AddComponent<engine::ScratchLayer>();
    layer_->SetResolution(110, 81);
    image_->material().SetMaskLayer(layer_);
    // A zigzag over the card in one frame: left to right across the top, back across the middle.
    for (int i = 0; i < kPoints; ++i) {
      float t = static_cast<float>(i) / (kPoints - 1);
      float x = 140 + 800 * std::fabs(std::fmod(t * 3.0f, 2.0f) - 1.0f);
      points_.push_back({x, 1150 - 520 * t});
    }
  }

  void Erase() {
    layer_->Clear();
    layer_->Brush(points_[0], kBrushRadius);
    for (size_t i = 1; i < points_.size(); ++i) layer_->BrushStroke(points_[i - 1], points_[i], kBrushRadius);
  }
  engine::World& world() { return world_; }
  void ShowCover(bool show) { image_->gameObject().SetActive(show); }
  const engine::ScratchLayer& layer() const { return *layer_; }

 private:
  engine::World world_;
  engine::ContextScope scope_;
  engine::Image* image_ = nullptr;
  engine::ScratchLayer* layer_ = nullptr;
  std::vector<engine::Vector2> points_;
};

void BM_EraseOneFrameStroke(benchmark::State& state) {
  ScratchScene scene;
  for (auto _ : state) {
    scene.Erase();
    benchmark::DoNotOptimize(scene.layer().revealedFraction());
  }
  state.counters["erased"] = scene.layer().revealedFraction();
}
BENCHMARK(BM_EraseOneFrameStroke)->Unit(benchmark::kMicrosecond);

void BM_DrawErasedCover(benchmark::State& state) {
  ScratchScene scene;
  engine::SoftwareRenderer renderer;
  engine::SceneDrawer drawer(renderer);
  scene.Erase();
  for (auto _ : state) drawer.Draw(scene.world());
  state.counters["quads"] = drawer.stats().quads;
}
BENCHMARK(BM_DrawErasedCover)->Unit(benchmark::kMicrosecond);

// The same frame without the cover: what the canvas costs on its own.
void BM_DrawFrameWithoutCover(benchmark::State& state) {
  ScratchScene scene;
  engine::SoftwareRenderer renderer;
  engine::SceneDrawer drawer(renderer);
  scene.ShowCover(false);
  for (auto _ : state) drawer.Draw(scene.world());
}
BENCHMARK(BM_DrawFrameWithoutCover)->Unit(benchmark::kMicrosecond);

void BM_EraseAndDrawCover(benchmark::State& state) {
  ScratchScene scene;
  engine::SoftwareRenderer renderer;
  engine::SceneDrawer drawer(renderer);
  for (auto _ : state) {
    scene.Erase();
    drawer.Draw(scene.world());
  }
}
BENCHMARK(BM_EraseAndDrawCover)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

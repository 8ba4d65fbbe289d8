#pragma once
// The set-up the window benchmarks share: the game world over the built assets,
// drawn by SDL's window renderer (a display is needed; scripts/bench gives it a
// virtual one), launched, with the pops that open at start-up closed again; then
// timed frames whose median and 99th percentile go into the benchmark's counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/core/World.h"
#include "host/GameWorld.h"

class WindowBench {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  // False, with the benchmark skipped and the reason given, when there is no window or world.
  bool Open(benchmark::State& state) {
    std::string error;
    window_ = engine::SdlWindowRenderer::Open("Tandory bench", engine::SdlWindowRenderer::kDefaultWidth,
                                              engine::SdlWindowRenderer::kDefaultHeight, error);
    if (!window_) {
      state.SkipWithError(("no window: " + error).c_str());
      return false;
    }
    host::GameWorldOptions options = benchworld::Options(TANDORY_ASSETS);
    world_ = host::MakeGameWorld(options, error);
    if (!world_) {
      state.SkipWithError(error.c_str());
      return false;
    }
    scope_ = std::make_unique<engine::ContextScope>(world_->context());
    world_->log().SetEcho(false);
    world_->Launch(0);
    drawer_ = std::make_unique<engine::SceneDrawer>(*window_);
    world_->SetRenderer([this] { drawer_->Draw(*world_); });
    Run(60);
    auto& ui = *Tandory::UI::TD_UIManager::Instance;
    while (!ui.PopStackNames().empty()) {
      ui.CloseTopPopPanelAsync();
      Run(30);
    }
    return true;
  }

  ~WindowBench() {
    if (world_) world_->SetRenderer(nullptr);
  }

  engine::World& world() { return *world_; }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  // One frame, timed.
  void TimedFrame() {
    const auto start = std::chrono::steady_clock::now();
    Frame();
    times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }

  void Report(benchmark::State& state) {
    std::sort(times_.begin(), times_.end());
    state.counters["median_ms"] = times_.empty() ? 0.0 : times_[times_.size() / 2];
    state.counters["p99_ms"] = times_.empty() ? 0.0 : times_[std::min(times_.size() - 1, times_.size() * 99 / 100)];
  }

 private:
  void Frame() {
    window_->PumpEvents(*world_);
    world_->RunFrame(kDt);
  }

  std::unique_ptr<engine::SdlWindowRenderer> window_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ContextScope> scope_;
  std::unique_ptr<engine::SceneDrawer> drawer_;
  std::vector<double> times_;
};

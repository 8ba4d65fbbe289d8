#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tandory/TD_Manager.h"
#include "embed/EngineRenderer.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/EventSystem.h"
#include "host/GameWorld.h"
#include "sdk/AdOverlay.h"
#include "tandory/Layer.h"

// A layer and the world it is made of, run apart (their singletons are the
// thread's) through the same script: the world's widgets are found by name and
// tapped on the canvas, the layer is tapped at the same places in screen
// pixels, and both are drawn by the same software surface at each checkpoint.
class LayerFixture : public ::testing::Test {
 public:
  static constexpr int32_t kScreenWidth = 540;  // half the canvas the layer is laid out for
  static constexpr int32_t kScreenHeight = 960;
  static constexpr float kCanvasPerPixel = 2.0f;
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kClockStart = "2026-03-01T10:00:00";
  static constexpr uint64_t kSeed = 7;

  // A host clock that runs from kClockStart with the frames.
  class FrameClock final : public tandory::Clock {
   public:
    FrameClock() : clock_(*engine::DateTime::ParseIso(kClockStart)) {}
    tandory::LocalTime Now() override {
      const engine::DateTime t = clock_.Now();
      return {t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second(), t.millisecond()};
    }
    void Advance(double seconds) override { clock_.Advance(seconds); }

   private:
    engine::FakeClock clock_;
  };

  // One step: run frames for `seconds`, then (unless `widget` is empty) tap the
  // centre of the first object of that name under the object named `under`.
  struct Step {
    float seconds = 0.0f;
    std::string widget;
    std::string under;
    bool checkpoint = false;  // draw after the step
  };

  // What the world did with a script: where each tap went (screen pixels) and the pictures.
  struct Run {
    std::vector<tandory::Point> taps;
    std::vector<engine::Renderer::Frame> pictures;
  };

 protected:
  static tandory::LayerOptions Options() {
    tandory::LayerOptions options;
    options.assets = TANDORY_ASSETS;
    options.seed = kSeed;
    options.clock = std::make_unique<FrameClock>();
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    options.offline = true;
    options.logToStderr = false;
    return options;
  }

  static std::unique_ptr<engine::World> MakeWorld() {
    host::GameWorldOptions options;
    options.assets = TANDORY_ASSETS;
    options.seed = kSeed;
    options.clock = kClockStart;
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    options.offline = true;
    options.hostGame = false;
    std::string error;
    std::unique_ptr<engine::World> world = host::MakeGameWorld(options, error);
    EXPECT_TRUE(world) << error;
    return world;
  }

  static void RunFor(engine::World& world, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.RunFrame(kDt);
  }
  static void RunFor(tandory::Layer& layer, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) layer.Update(kDt);
  }

  // Canvas (bottom left, y up) to screen pixels (top left, y down).
  static tandory::Point ToPixels(engine::Vector2 canvas) {
    return {canvas.x / kCanvasPerPixel, kScreenHeight - canvas.y / kCanvasPerPixel};
  }

  static engine::GameObject* Find(engine::World& world, const std::string& name, const std::string& under) {
    for (engine::Scene* scene : world.loadedScenes())
      for (const auto& root : scene->roots()) {
        engine::GameObject* top = under.empty() || root->name() == under ? root.get() : root->FindDescendant(under);
        if (!top) continue;
        if (engine::GameObject* found = top->FindDescendant(name)) return found;
      }
    return nullptr;
  }

  // The world's run of the script, with the ad overlay a layer without the host's ads has;
  // `atEnd` sees the world as the script left it.
  static Run RunWorld(const std::vector<Step>& script, const std::function<void(engine::World&)>& atEnd = {}) {
    Run run;
    std::unique_ptr<engine::World> world = MakeWorld();
    if (!world) return run;
    auto scope = world->Enter();
    world->log().SetEcho(false);
    world->Launch(0);
    sdk::AdOverlay::Install(*world);
    engine::SoftwareRenderer surface;
    surface.SetOutputSize(kScreenWidth, kScreenHeight);
    engine::SceneDrawer drawer(surface);
    for (const Step& step : script) {
      RunFor(*world, step.seconds);
      if (!step.widget.empty()) {
        engine::GameObject* widget = Find(*world, step.widget, step.under);
        EXPECT_TRUE(widget) << "no " << step.widget << " under " << step.under;
        if (!widget) return run;
        const engine::Vector2 centre = widget->transform().screenRect().center();
        world->eventSystem().QueueTap(centre.x, centre.y);
        run.taps.push_back(ToPixels(centre));
        world->RunFrame(kDt);
      }
      if (step.checkpoint) {
        drawer.Draw(*world);
        run.pictures.push_back(surface.ReadPixels());
      }
    }
    if (atEnd) atEnd(*world);
    return run;
  }

  // The layer's run of the script, tapping where the world's run tapped.
  static Run RunLayer(tandory::Layer& layer, const std::vector<Step>& script, const std::vector<tandory::Point>& taps) {
    Run run;
    engine::SoftwareRenderer surface;
    embed::EngineRenderer renderer(surface, kScreenWidth, kScreenHeight);
    renderer.clear = engine::SceneDrawer::kClearColor;
    size_t tap = 0;
    for (const Step& step : script) {
      RunFor(layer, step.seconds);
      if (!step.widget.empty() && tap < taps.size()) {
        layer.Pointer({tandory::PointerEvent::Kind::Down, taps[tap]});
        layer.Pointer({tandory::PointerEvent::Kind::Up, taps[tap]});
        run.taps.push_back(taps[tap++]);
        layer.Update(kDt);
      }
      if (step.checkpoint) {
        layer.Draw(renderer);
        run.pictures.push_back(surface.ReadPixels());
      }
    }
    return run;
  }

  // The share of pixels of two pictures of one size that differ by more than a
  // rounding or filtering difference in some channel.
  static double Mismatch(const engine::Renderer::Frame& a, const engine::Renderer::Frame& b) {
    if (a.width != b.width || a.height != b.height || a.empty()) return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > kChannelTolerance) {
          ++differ;
          break;
        }
    return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
  }
  static constexpr int kChannelTolerance = 48;

  void TearDown() override { ASSERT_EQ(Tandory::TD_Manager::Instance, nullptr) << "a layer outlived its test"; }
};

// A host's store in memory, whose flushes can be made to fail; the test keeps its contents.
class HostStore final : public tandory::SettingsStore {
 public:
  struct Contents {
    std::map<std::string, Value, std::less<>> flushed;
    std::map<std::string, Value, std::less<>> current;
    bool failFlush = false;
  };
  explicit HostStore(std::shared_ptr<Contents> contents) : c_(std::move(contents)) {}

  std::optional<Value> Get(std::string_view key) const override {
    auto it = c_->current.find(key);
    if (it == c_->current.end()) return std::nullopt;
    return it->second;
  }
  void Set(std::string_view key, Value value) override { c_->current.insert_or_assign(std::string(key), value); }
  void Delete(std::string_view key) override {
    if (auto it = c_->current.find(key); it != c_->current.end()) c_->current.erase(it);
  }
  bool Flush() override {
    if (c_->failFlush) return false;
    c_->flushed = c_->current;
    return true;
  }
  std::map<std::string, Value, std::less<>> Entries() const override { return c_->current; }

 private:
  std::shared_ptr<Contents> c_;
};

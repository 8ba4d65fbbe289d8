#include "app/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/backend/Letterbox.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SdlMixerAudio.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"
#include "engine/store/SettingsStore.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;
// A frame after a stall (the window dragged, the machine busy) counts at most this long.
constexpr float kLongestFrame = 0.25f;
constexpr auto kPausedPoll = std::chrono::milliseconds(50);
// A frame whose only change is slow ambient motion (a badge turning) is drawn
// at most this many times a second, the rate of a sprite animation: on a
// software rasteriser most of a drawn frame's cost is showing it, even when
// only a part of it was drawn again.
constexpr double kAmbientFrameRate = 15.0;
// For this long after input every change is drawn at once again.
constexpr auto kAfterInput = std::chrono::milliseconds(500);

float Seconds(Clock::duration d) { return std::chrono::duration<float>(d).count(); }

// Nearest-rank percentile: p 0.5 of five samples gives ceil(2.5) = 3, so the third smallest; four
// samples give rank 2, the lower middle, with no averaging. The vector is taken by value because
// sorting would reorder the caller's samples.
double Percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

DesktopLoop::DesktopLoop() = default;
// Defined here, where the window and drawer types are complete; unique_ptr needs the full type to
// delete, and the header has forward declarations.
DesktopLoop::~DesktopLoop() = default;

bool DesktopLoop::Open(std::string& error) {
  return Open(engine::SdlWindowRenderer::kDefaultWidth, engine::SdlWindowRenderer::kDefaultHeight, error);
}

bool DesktopLoop::Open(int32_t screenWidth, int32_t screenHeight, std::string& error) {
  // The window has the screen's shape, as tall as the default window (no wider than a landscape one).
  const float tall = static_cast<float>(engine::SdlWindowRenderer::kDefaultHeight);
  const engine::Rect shape = engine::Letterbox::Fit({static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
                                                    {tall * 4.0f / 3.0f, tall})
                                 .viewport();
  // A very narrow or flat screen could round to zero, so a side is kept to at least one pixel.
  const int width = std::max(1, static_cast<int>(std::lround(shape.width)));
  const int height = std::max(1, static_cast<int>(std::lround(shape.height)));
  window_ = engine::SdlWindowRenderer::Open("Tandory", width, height, error);
  if (!window_) return false;
  drawer_ = std::make_unique<engine::SceneDrawer>(*window_);
  return true;
}

void DesktopLoop::AttachSound(engine::World& world) {
  std::string error;
  std::unique_ptr<engine::SdlMixerAudio> audio = engine::SdlMixerAudio::Open(error);
  auto scope = world.Enter();
  ENGINE_WARN_FAIL_COND_MSG(!audio, "desktop: no sound device, playing without sound (" + error + ")");
  world.SetAudio(std::move(audio));
}

void DesktopLoop::AttachRenderer(engine::World& world, bool onlyChanges) {
  drawer_->SetDrawOnlyChanges(onlyChanges);
  window_->SetKeepFrames(onlyChanges);
  drawer_->SetAmbientInterval(onlyChanges ? 1.0 / kAmbientFrameRate : 0.0);
  world.SetRenderer([this, &world] {
    drawer_->Draw(world);
    if (drawer_->stats().sent()) ++drawnFrames_;
  });
}

int DesktopLoop::Finish(engine::World& world) {
  world.SetRenderer(nullptr);
  auto scope = world.Enter();
  return world.store().Flush() ? 0 : 1;
}

int DesktopLoop::Run(engine::World& world) {
  AttachRenderer(world, true);
  Clock::time_point last = Clock::now();
  Clock::time_point lastInput = last - kAfterInput;
  int64_t inputEvents = window_->inputEvents();
  bool first = true;
  while (window_->PumpEvents(world)) {
    if (window_->paused()) {
      // Nothing runs while the window is away; the first frame back takes a normal step.
      window_->WaitForEvents(Clock::now() + kPausedPoll);
      first = true;
      continue;
    }
    int fps = world.application().targetFrameRate();
    if (fps <= 0) fps = kDefaultFrameRate;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    Clock::time_point start = Clock::now();
    float dt = first ? Seconds(step) : std::min(Seconds(start - last), kLongestFrame);
    first = false;
    last = start;
    if (window_->inputEvents() != inputEvents) {
      inputEvents = window_->inputEvents();
      lastInput = start;
    }
    drawer_->SetAmbientInterval(start - lastInput < kAfterInput ? 0.0 : 1.0 / kAmbientFrameRate);
    world.RunFrame(dt);
    // After a frame left out an event brings the next one forward; after a drawn one the pace holds.
    if (!drawer_->stats().sent())
      window_->WaitForEvents(start + step);
    else
      std::this_thread::sleep_until(start + step);
  }
  return Finish(world);
}

void DesktopLoop::Show(engine::World& world) {
  AttachRenderer(world, true);
  shownAt_ = Clock::now();
}

bool DesktopLoop::ShowFrame(float seconds) {
  shownAt_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
  // A replay that fell behind (a slow machine, a breakpoint) goes on from now rather than racing.
  if (shownAt_ < Clock::now()) shownAt_ = Clock::now();
  std::this_thread::sleep_until(shownAt_);
  return window_->PumpEventsWithoutInput();
}

int DesktopLoop::RunBench(engine::World& world, int64_t frames, std::ostream& out) {
  AttachRenderer(world, false);
  std::vector<double> times;
  times.reserve(static_cast<size_t>(frames));
  Clock::time_point last = Clock::now();
  for (int64_t i = 0; i < frames && window_->PumpEvents(world); ++i) {
    Clock::time_point start = Clock::now();
    float dt = i == 0 ? 1.0f / kDefaultFrameRate : std::min(Seconds(start - last), kLongestFrame);
    last = start;
    world.RunFrame(dt);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  out << std::fixed << std::setprecision(2) << "bench: " << times.size() << " frames in a "
      << world.screen().widthValue() << "x" << world.screen().heightValue() << " canvas (" << window_->driverName()
      << " renderer): median " << Percentile(times, 0.5) << " ms, p99 " << Percentile(times, 0.99) << " ms\n";
  return Finish(world);
}

}  // namespace app

// The process's CPU while the window shows the host screen and nobody touches
// it: the game world in the SDL window (a virtual display where there is none,
// see scripts/bench), the pops that open at start-up closed, and the desktop
// loop running as `tandory play` runs it. After a few seconds to settle, the
// process CPU time (every thread: the GL rasteriser's too) over 10 s of wall
// time, as a share of one core, with how many frames ran and how many were
// drawn. Twice: the host screen as it comes, the layer's menu beside the
// board (its out-wheel entry turns all the time, so every frame is drawn), and
// the same screen with the menu hidden, where nothing moves. Goal: at most 10%
// for a screen where nothing moves.

#include <sys/resource.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <string>
#include <thread>

#include "BenchWorld.h"
#include "Tandory/UI/TD_UIManager.h"
#include "app/DesktopLoop.h"
#include "engine/core/World.h"
#include "host/GameWorld.h"
#include "host/HostGame.h"
#include "sdk/AdOverlay.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kMeasured = std::chrono::seconds(10);

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One measured span: its CPU share, taken by the meter's thread, and its
// frames, counted by the frame loop's thread.
struct Span {
  const char* screen;
  double cpu = 0;
  int64_t frames = 0, drawn0 = 0, drawn = 0;
};

}  // namespace

int main() {
  app::DesktopLoop desktop;
  std::string error;
  if (!desktop.Open(error)) {
    std::cerr << "idle_window_cpu: " << error << "\n";
    return 2;
  }
  host::GameWorldOptions options = benchworld::Options(TANDORY_ASSETS);
  std::unique_ptr<engine::World> world = host::MakeGameWorld(options, error);
  if (!world) {
    std::cerr << "idle_window_cpu: " << error << "\n";
    return 2;
  }
  engine::ContextScope scope(world->context());
  world->log().SetEcho(false);
  world->Launch(0);
  sdk::AdOverlay::Install(*world);
  for (int i = 0; i < 60; ++i) world->RunFrame(kDt);
  auto& ui = *Tandory::UI::TD_UIManager::Instance;
  while (!ui.PopStackNames().empty()) {
    ui.CloseTopPopPanelAsync();
    for (int i = 0; i < 30; ++i) world->RunFrame(kDt);
  }

  Span spans[] = {{"the host screen with the layer's menu (its out-wheel entry turning)"},
                  {"the host screen with the menu hidden (nothing moving)"}};
  // The meter's thread moves the phase on: even phases settle, odd ones are
  // measured. The frame loop's thread counts frames and hides the menu.
  std::atomic<int> phase{0};
  int seen = 0;
  world->AddFrameEndHandler([&] {
    const int now = phase.load();
    if (now == seen) {
      if (now % 2 == 1) ++spans[now / 2].frames;
      return;
    }
    if (now % 2 == 1) spans[now / 2].drawn0 = desktop.drawnFrames();
    if (now % 2 == 0) {
      Span& ended = spans[now / 2 - 1];
      ++ended.frames;
      ended.drawn = desktop.drawnFrames() - ended.drawn0;
    }
    if (now == 2 && host::HostGame::Instance) host::HostGame::Instance->HideLayerMenu();
    seen = now;
  });
  std::thread meter([&] {
    for (Span& span : spans) {
      std::this_thread::sleep_for(kSettle);
      const double cpu0 = ProcessCpuSeconds();
      const auto wall0 = std::chrono::steady_clock::now();
      ++phase;
      std::this_thread::sleep_for(kMeasured);
      ++phase;
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
      span.cpu = (ProcessCpuSeconds() - cpu0) / wall;
    }
    // Let the loop count the last span, then quit as closing the window does.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const int code = desktop.Run(*world);
  meter.join();
  for (const Span& span : spans)
    std::cout << std::fixed << std::setprecision(1) << "idle window, " << span.screen << ": " << span.cpu * 100.0
              << "% of one core (process CPU over " << kMeasured.count() << " s), " << span.frames << " frames, "
              << span.drawn << " of them drawn\n";
  return code;
}

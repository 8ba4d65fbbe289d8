// The process's CPU while the window shows the host screen and nobody touches
// it: the game world in the SDL window (a virtual display where there is none,
// see scripts/bench), the pops that open at start-up closed, and the desktop
// loop running as `tandory play` runs it. After a few seconds to settle, the
// process CPU time (every thread: the GL rasteriser's too) over 10 s of wall
// time, as a share of one core. Goal: at most 10%.

#include <sys/resource.h>

#include <SDL.h>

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

  int64_t frames = 0;
  world->AddFrameEndHandler([&frames] { ++frames; });
  double cpu = 0;
  int64_t framesMeasured = 0;
  // The loop runs on this thread as in the game; the measurement beside it ends it with a quit.
  std::thread meter([&] {
    std::this_thread::sleep_for(kSettle);
    const double cpu0 = ProcessCpuSeconds();
    const int64_t frames0 = frames;
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMeasured);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    cpu = (ProcessCpuSeconds() - cpu0) / wall;
    framesMeasured = frames - frames0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const int code = desktop.Run(*world);
  meter.join();
  std::cout << std::fixed << std::setprecision(1) << "idle host screen in the window: " << cpu * 100.0
            << "% of one core (process CPU over " << kMeasured.count() << " s), " << framesMeasured << " frames\n";
  return code;
}

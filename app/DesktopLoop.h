#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class SceneDrawer;
class SdlWindowRenderer;
class World;
}  // namespace engine

namespace app {

// The desktop demo's frame loop: a window that shows the world, frames timed
// by the real clock and capped at the application's target frame rate, input
// from the window, pause while the window is hidden, and the settings store
// flushed when the window closes.
class DesktopLoop {
 public:
  DesktopLoop();
  ~DesktopLoop();

  // Opens the window; false with one line in `error` when there is no display.
  bool Open(std::string& error);
  // The same, the window in the shape of a screen of that many pixels.
  bool Open(int32_t screenWidth, int32_t screenHeight, std::string& error);
  // Gives the world sound from the audio device; it stays silent when there is none.
  void AttachSound(engine::World& world);
  // Runs frames until the window is closed. Returns the exit code.
  int Run(engine::World& world);
  // Runs `frames` frames as fast as they go (or until the window is closed)
  // and prints the median and 99th percentile of their times. Returns the exit code.
  int RunBench(engine::World& world, int64_t frames, std::ostream& out);

 private:
  void AttachRenderer(engine::World& world);
  int Finish(engine::World& world);

  std::unique_ptr<engine::SdlWindowRenderer> window_;
  std::unique_ptr<engine::SceneDrawer> drawer_;
};

}  // namespace app

#pragma once

#include <chrono>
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
// flushed when the window closes. Every frame runs, so every timer does; a
// frame that shows what the window shows already is not drawn, nor one whose
// only change is ambient motion (see engine::AmbientMotion) sooner than the
// ambient rate allows while no input came, and after one the loop sleeps until
// the next frame is due or an event comes, whichever is first: a still screen
// costs little, and input is taken at once.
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
  // Runs `frames` frames as fast as they go (or until the window is closed),
  // each drawn whether it changed or not, and prints the median and 99th
  // percentile of their times. Returns the exit code.
  int RunBench(engine::World& world, int64_t frames, std::ostream& out);

  // Shows a world that something else runs (a replay): its frames are drawn
  // as Run draws them, and ShowFrame, called as each frame ends, holds it for its time. The
  // window's input reaches nobody. ShowFrame is false once the window was closed.
  void Show(engine::World& world);
  bool ShowFrame(float seconds);

  // Frames drawn in the window so far (those that changed, in Run and Show).
  int64_t drawnFrames() const { return drawnFrames_; }

 private:
  void AttachRenderer(engine::World& world, bool onlyChanges);
  int Finish(engine::World& world);

  std::unique_ptr<engine::SdlWindowRenderer> window_;
  std::unique_ptr<engine::SceneDrawer> drawer_;
  std::chrono::steady_clock::time_point shownAt_;
  int64_t drawnFrames_ = 0;
};

}  // namespace app

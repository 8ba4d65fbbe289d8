#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlPointerInput.h"
#include "engine/backend/sdl/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class World;

// A resizable desktop window that shows the canvas scaled to fit, with bars
// where the aspect differs. It draws with an accelerated SDL renderer (a
// software one when none is available) and takes the window's input.
class SdlWindowRenderer final : public SdlRenderer {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Opens the window; null with `error` set to one line when there is no display.
  static std::unique_ptr<SdlWindowRenderer> Open(const std::string& title, int width, int height, std::string& error);
  // True when a display can be reached: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER names a driver.
  static bool DisplayConfigured();
  ~SdlWindowRenderer() override;
  SdlWindowRenderer(const SdlWindowRenderer&) = delete;
  SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

  void PrepareFrame(int32_t canvasWidth, int32_t canvasHeight) override;
  void BeginFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear) override;
  // Only while frames are kept (SetKeepFrames), and only over a kept frame of the window's size.
  Rect BeginPartFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear, const Rect& part) override;
  // Shows the frame.
  void EndFrame() override;
  // On: frames are drawn into a picture the window keeps and then shown, so
  // that a later frame can redraw only the part that changed. Off (the
  // default), or on a renderer whose clip does not keep pixels: frames are
  // drawn straight into the window.
  void SetKeepFrames(bool on);
  // The window keeps what it showed until it is exposed, resized or its renderer reset.
  bool ShowsLastFrame() const override { return shown_; }

  // Takes the window's pending events: pointer input goes to the world's event
  // system, hiding or minimising the window pauses the world and showing it
  // again resumes it. False once the window was closed or Escape pressed.
  bool PumpEvents(World& world);
  // Takes the window's pending events and passes none on, for a window that
  // only shows a world (a replay). False once the window was closed.
  bool PumpEventsWithoutInput();
  bool paused() const { return paused_; }
  // How many input events (pointer, touch, keys) PumpEvents has taken so far.
  int64_t inputEvents() const { return inputEvents_; }
  // Sleeps until `until`, or until an event comes (input, the window closed):
  // the caller's next frame can take it at once. True when an event is waiting.
  bool WaitForEvents(std::chrono::steady_clock::time_point until);
  // The renderer SDL picked ("opengl", "software", ...).
  std::string driverName() const;

 private:
  SdlWindowRenderer() = default;
  SdlPointerInput::Geometry GeometryFor(World& world) const;
  Letterbox CanvasBox(int32_t canvasWidth, int32_t canvasHeight) const;
  void SetPaused(World& world, bool paused);
  // Notes the events after which the window no longer shows its last frame.
  void NoteDamage(const SDL_Event& e);
  // Draws into the kept frame from now on, made anew at the window's size when
  // it has another (its picture lost then). False: draw into the window.
  bool DrawIntoKept(bool allowNew);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlPointerInput input_;
  bool paused_ = false;
  int64_t inputEvents_ = 0;
  bool videoStarted_ = false;
  bool shown_ = false;  // the window shows the last frame presented
  bool keep_ = false;
  SDL_Texture* kept_ = nullptr;  // the last frame, when frames are kept
  bool keptValid_ = false;       // kept_ holds the last frame presented
  bool drawingKept_ = false;     // the frame being drawn goes into kept_
};

}  // namespace engine

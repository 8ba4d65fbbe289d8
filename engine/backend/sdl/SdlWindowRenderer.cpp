/*
 * Opens a resizable SDL window, draws frames in it and feeds its events to a world. A frame starts
 * with BeginFrame or BeginPartFrame and ends with EndFrame, which presents it. When frames are
 * kept, drawing goes to a texture that EndFrame copies to the window, so a later frame can redraw
 * just a part over the old pixels. Two flags guard that path: keptValid_ says the texture holds
 * the last frame, and shown_ says the window has not been disturbed since; the event pumps clear
 * them through NoteDamage.
 */
#include "engine/backend/sdl/SdlWindowRenderer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The next event waiting, if any. SDL ends each round of polling at a marker
// of its own, and a wait can leave one ahead of the event that ended it: that
// event is taken now, not a round later.
// What a person does at the window: pointer, touch, wheel and keys.
bool IsInput(Uint32 type) {
  // Each test takes in a run of neighbouring SDL event numbers: keys and text, mouse and wheel,
  // then fingers.
  return (type >= SDL_KEYDOWN && type <= SDL_TEXTINPUT) || (type >= SDL_MOUSEMOTION && type <= SDL_MOUSEWHEEL) ||
         (type >= SDL_FINGERDOWN && type <= SDL_FINGERMOTION);
}

bool NextEvent(SDL_Event& e) {
  if (SDL_PollEvent(&e) == 1) return true;
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE && SDL_PollEvent(&e) == 1;
}
}  // namespace

bool SdlWindowRenderer::DisplayConfigured() {
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Open(const std::string& title, int width, int height,
                                                           std::string& error) {
  if (!DisplayConfigured()) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (try xvfb-run, or play --headless)";
    return nullptr;
  }
  // SDL_MAIN_HANDLED leaves the program its own main, so SDL must be told that before it starts.
  SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Created before the window so that each failure below returns through the destructor, which
  // undoes just the steps that succeeded.
  std::unique_ptr<SdlWindowRenderer> self(new SdlWindowRenderer());
  self->videoStarted_ = true;
  self->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!self->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED);
  // The software fallback does not keep clipped pixels, so SetKeepFrames has no effect with it.
  if (!self->renderer_) self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!self->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  self->Attach(self->renderer_);
  return self;
}

SdlWindowRenderer::~SdlWindowRenderer() {
  // The order matters: textures go before the renderer that made them, and the renderer before its
  // window. The base class does not know kept_, so it is destroyed here, and detaching leaves the
  // base destructor no renderer to use.
  if (kept_) SDL_DestroyTexture(kept_);
  ReleaseTextures();
  Attach(nullptr);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last user of SDL lets it release what it keeps for the process (its bus connection).
  if (videoStarted_ && SDL_WasInit(0) == 0) SDL_Quit();
}

std::string SdlWindowRenderer::driverName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

// Mouse events come in window units and drawing in output pixels, which differ on high-density
// displays, so both sizes are passed on.
SdlPointerInput::Geometry SdlWindowRenderer::GeometryFor(World& world) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  Vector2 canvas{static_cast<float>(world.screen().widthValue()), static_cast<float>(world.screen().heightValue())};
  Vector2 output{static_cast<float>(ow), static_cast<float>(oh)};
  return {Letterbox::Fit(canvas, output), {static_cast<float>(ww), static_cast<float>(wh)}, output};
}

Letterbox SdlWindowRenderer::CanvasBox(int32_t canvasWidth, int32_t canvasHeight) const {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return Letterbox::Fit({static_cast<float>(canvasWidth), static_cast<float>(canvasHeight)},
                        {static_cast<float>(ow), static_cast<float>(oh)});
}

// Call this before loading pictures, so that they are read at the coming frame's scale instead of
// being dropped when it begins.
void SdlWindowRenderer::PrepareFrame(int32_t canvasWidth, int32_t canvasHeight) {
  Place(CanvasBox(canvasWidth, canvasHeight));
}

void SdlWindowRenderer::SetKeepFrames(bool on) {
  // A part is only redrawn where a clip keeps the pixels; elsewhere keeping would cost a copy for nothing.
  keep_ = on && ClipKeepsPixels();
  // Call between frames, since kept_ is the render target while a kept frame is being drawn.
  if (!on && kept_) {
    SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    keptValid_ = false;
  }
}

// Makes kept_ the render target, replacing it when the output size changed. It must start with the
// window as target, because SDL otherwise reports the target texture's size as the output size.
bool SdlWindowRenderer::DrawIntoKept(bool allowNew) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  int kw = 0, kh = 0;
  if (kept_ && (SDL_QueryTexture(kept_, nullptr, nullptr, &kw, &kh) != 0 || kw != w || kh != h)) {
    SDL_DestroyTexture(kept_);
    kept_ = nullptr;
  }
  if (!kept_) {
    keptValid_ = false;
    // A new texture holds no earlier frame, so BeginPartFrame, which needs one, does not allow it.
    if (!allowNew || w <= 0 || h <= 0) return false;
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // A renderer without render targets draws every frame whole, straight into the window.
    if (!kept_) return false;
    // The copy should replace the window's pixels one for one, so it needs neither blending nor
    // filtering.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(renderer_, kept_) != 0) {
    keptValid_ = false;
    return false;
  }
  return true;
}

void SdlWindowRenderer::BeginFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear) {
  // The target is chosen before StartFrame clears it; if the texture cannot be used, the frame
  // goes straight to the window.
  drawingKept_ = keep_ && DrawIntoKept(true);
  StartFrame(CanvasBox(canvasWidth, canvasHeight), clear);
}

Rect SdlWindowRenderer::BeginPartFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear, const Rect& part) {
  // An empty result means no part frame was started. Besides a valid kept frame, this needs a
  // window undisturbed since the last present, because damage calls for a whole frame.
  if (!keep_ || !keptValid_ || !shown_ || !DrawIntoKept(false)) return {};
  const Rect started = StartPartFrame(CanvasBox(canvasWidth, canvasHeight), clear, part);
  drawingKept_ = started.width > 0 && started.height > 0;
  // Nothing will be drawn, so the window becomes the target again for the next frame.
  if (!drawingKept_) SDL_SetRenderTarget(renderer_, nullptr);
  return started;
}

void SdlWindowRenderer::EndFrame() {
  if (drawingKept_) {
    // The kept frame, copied whole: the window's own buffer holds nothing once presented.
    SDL_SetRenderTarget(renderer_, nullptr);
    // A part frame leaves its clip set, which would cut the copy down to that part.
    SDL_RenderSetClipRect(renderer_, nullptr);
    keptValid_ = SDL_RenderCopy(renderer_, kept_, nullptr, nullptr) == 0;
  } else {
    // This frame bypassed the texture, so whatever it holds is out of date.
    keptValid_ = false;
  }
  drawingKept_ = false;
  SDL_RenderPresent(renderer_);
  FinishFrame();
  shown_ = true;
}

void SdlWindowRenderer::NoteDamage(const SDL_Event& e) {
  // A reset can lose what render targets hold, so the kept frame goes too; the window events below
  // only mark the window as needing a whole frame.
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) shown_ = keptValid_ = false;
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      shown_ = false;
      break;
    default:
      break;
  }
}

bool SdlWindowRenderer::WaitForEvents(std::chrono::steady_clock::time_point until) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  // SDL waits on the display's connection, in whole milliseconds; what is left under one is slept.
  for (;;) {
    const Clock::time_point now = Clock::now();
    const int64_t left = std::chrono::duration_cast<milliseconds>(until - now).count();
    if (left <= 0) break;
    // Waits of at most a second also keep the value within int: 2500 ms left becomes 1000, 1000
    // and about 500.
    const int asked = static_cast<int>(std::min<int64_t>(left, 1000));
    // Passing null leaves the event in the queue for the pump to take.
    if (SDL_WaitEventTimeout(nullptr, asked) == 1) return true;
    // A wait that ends early without an event failed: sleep the rest rather than ask again and again.
    if (Clock::now() < now + milliseconds(asked - 1)) break;
  }
  std::this_thread::sleep_until(until);
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void SdlWindowRenderer::SetPaused(World& world, bool paused) {
  // Hiding and minimising may both be reported, but the world hears only of changes.
  if (paused == paused_) return;
  paused_ = paused;
  world.SetApplicationPaused(paused);
}

// Empties the queue while dropping input and pause changes; Escape does not close here, but damage
// is still noted.
bool SdlWindowRenderer::PumpEventsWithoutInput() {
  bool open = true;
  SDL_Event e;
  while (NextEvent(e)) {
    NoteDamage(e);
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
  }
  return open;
}

bool SdlWindowRenderer::PumpEvents(World& world) {
  bool open = true;
  SDL_Event e;
  while (NextEvent(e)) {
    NoteDamage(e);
    // Counted before the switch, so keys count although they are not passed to the pointer input.
    if (IsInput(e.type)) ++inputEvents_;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN:
        // Escape leaves the game as closing the window does.
        if (e.key.keysym.sym == SDLK_ESCAPE) open = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(world, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(world, false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            open = false;
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(world, true);
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(world, false);
            break;
          default:
            break;
        }
        break;
      default:
        // The geometry is read afresh for each event, so a resize during the loop is taken into
        // account.
        input_.Handle(e, world.eventSystem(), GeometryFor(world));
        break;
    }
  }
  // A close request does not end the loop early: the queue is emptied first.
  return open;
}

}  // namespace engine

// A game of its own with the Tandory layer over it: SDL2 opens the window,
// runs the loop and draws both, the game's screen first and the layer over it.
//
//   embed_sdl [--frames N] [--screenshot FILE] [--assets DIR] [--data-dir DIR] [--seed N] [--clock TIME]
//             [--offline]
//
// --frames N runs N frames of 1/60 s as fast as they go and exits 0 (the
// screenshot, if asked for, is of the last one); without it the window runs
// until it is closed. --seed and --clock 2026-03-01T10:00:00 (a clock that
// starts there and moves with the frames) make a run repeatable, and
// --offline keeps the layer off the network. Keys: V buys coins with a video, W opens the reward
// wheel, M hides or shows the layer's menu, Escape quits.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "PlainGame.h"
#include "SdlLayerRenderer.h"
#include "StartClock.h"
#include "tandory/Layer.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

struct Arguments {
  std::optional<long> frames;
  std::string screenshot;
  std::string assets = EMBED_SDL_ASSETS;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::optional<std::time_t> clock;
  bool offline = false;
};

bool Parse(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--offline") {
      args.offline = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "embed-sdl: %s needs a value\n", option.c_str());
      return false;
    }
    const std::string value = argv[++i];
    if (option == "--frames") {
      char* end = nullptr;
      args.frames = std::strtol(value.c_str(), &end, 10);
      if (*end || *args.frames < 1) {
        std::fprintf(stderr, "embed-sdl: --frames needs a positive number, not %s\n", value.c_str());
        return false;
      }
    } else if (option == "--screenshot") {
      args.screenshot = value;
    } else if (option == "--assets") {
      args.assets = value;
    } else if (option == "--data-dir") {
      args.dataDir = value;
    } else if (option == "--seed") {
      args.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (option == "--clock") {
      if (!(args.clock = StartClock::Parse(value))) {
        std::fprintf(stderr, "embed-sdl: --clock needs a local time like 2026-03-01T10:00:00, not %s\n", value.c_str());
        return false;
      }
    } else {
      std::fprintf(stderr, "embed-sdl: unknown option %s\n", option.c_str());
      return false;
    }
  }
  return true;
}

bool SavePng(SDL_Renderer* renderer, const std::string& file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

// The layer takes the pointer where it has something; elsewhere the press is the game's.
void Press(tandory::Layer& layer, PlainGame& game, tandory::PointerEvent event) {
  if (event.kind == tandory::PointerEvent::Kind::Down && !layer.Covers(event.position)) game.Press(event.position);
  layer.Pointer(event);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!Parse(argc, argv, args)) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "embed-sdl: no video: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  // Pictures are shown smaller than they were drawn: filtered, they stay smooth.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow("A game with Tandory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWindowWidth, kWindowHeight, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::fprintf(stderr, "embed-sdl: no window: %s\n", SDL_GetError());
    return 1;
  }
  int screenWidth = 0, screenHeight = 0;
  SDL_GetRendererOutputSize(sdl, &screenWidth, &screenHeight);

  int code = 0;
  {
    SdlLayerRenderer renderer(sdl);
    PlainGame game(screenWidth, screenHeight);  // outlives the layer, which may call it back

    tandory::LayerOptions options;
    options.assets = args.assets;
    options.dataFolder = args.dataDir;  // empty: the progress lasts this run only
    options.seed = args.seed;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    options.hostSound = &game;
    options.offline = args.offline;
    if (args.clock) options.clock = std::make_unique<StartClock>(*args.clock);
    std::string error;
    std::unique_ptr<tandory::Layer> layer = tandory::Layer::Create(std::move(options), error);
    if (!layer) {
      std::fprintf(stderr, "embed-sdl: %s\n", error.c_str());
      return 1;
    }
    game.Attach(layer.get());
    std::printf("embed-sdl: Tandory %s over a %dx%d screen\n", tandory::Version(), screenWidth, screenHeight);

    // Mouse coordinates are window units; the screen is in the renderer's pixels.
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const float toPixelsX = static_cast<float>(screenWidth) / windowWidth;
    const float toPixelsY = static_cast<float>(screenHeight) / windowHeight;

    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    for (long frame = 0; running && (!args.frames || frame < *args.frames); ++frame) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) running = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym < 128) game.Key(static_cast<char>(e.key.keysym.sym));
        const tandory::Point at{e.button.x * toPixelsX, e.button.y * toPixelsY};
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
          Press(*layer, game, {tandory::PointerEvent::Kind::Down, at});
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
          Press(*layer, game, {tandory::PointerEvent::Kind::Up, at});
        if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK))
          layer->Pointer({tandory::PointerEvent::Kind::Move, {e.motion.x * toPixelsX, e.motion.y * toPixelsY}});
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED) layer->Pause(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED) layer->Pause(false);
      }
      // A counted run steps fixed frames, so that it ends the same way every time.
      const Uint64 now = SDL_GetPerformanceCounter();
      const float seconds =
          args.frames ? 1.0f / 60.0f : std::min(0.25f, static_cast<float>(now - last) / SDL_GetPerformanceFrequency());
      last = now;
      layer->Update(seconds);

      game.Draw(renderer);
      layer->Draw(renderer);
      const bool lastFrame = args.frames && frame + 1 == *args.frames;
      if (lastFrame && !args.screenshot.empty() && !SavePng(sdl, args.screenshot)) {
        std::fprintf(stderr, "embed-sdl: cannot write %s: %s\n", args.screenshot.c_str(), SDL_GetError());
        code = 1;
      }
      SDL_RenderPresent(sdl);
    }
    if (!layer->Flush()) std::fprintf(stderr, "embed-sdl: the layer's progress could not be saved\n");
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return code;
}

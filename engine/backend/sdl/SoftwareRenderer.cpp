#include "engine/backend/sdl/SoftwareRenderer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Debug.h"

namespace engine {

SoftwareRenderer::~SoftwareRenderer() { Destroy(); }

void SoftwareRenderer::Destroy() {
  SDL_Renderer* renderer = sdl();
  ReleaseTextures();
  Attach(nullptr);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

Letterbox SoftwareRenderer::Ready(int32_t canvasWidth, int32_t canvasHeight) {
  if (canvasWidth <= 0 || canvasHeight <= 0) {
    Debug::LogError("render: a frame needs a canvas of at least 1 x 1 pixels");
    canvasWidth = canvasHeight = 1;
  }
  const bool scaled = outputWidth_ > 0 && outputHeight_ > 0;
  const int32_t width = scaled ? outputWidth_ : canvasWidth, height = scaled ? outputHeight_ : canvasHeight;
  if (!surface_ || surface_->w != width || surface_->h != height) {
    Destroy();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer) Debug::LogError(std::string("render: cannot make a software surface: ") + SDL_GetError());
    Attach(renderer);
  }
  return Letterbox::Fit({static_cast<float>(canvasWidth), static_cast<float>(canvasHeight)},
                        {static_cast<float>(width), static_cast<float>(height)});
}

void SoftwareRenderer::PrepareFrame(int32_t canvasWidth, int32_t canvasHeight) {
  Letterbox box = Ready(canvasWidth, canvasHeight);
  if (sdl()) Place(box);
}

void SoftwareRenderer::BeginFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear) {
  Letterbox box = Ready(canvasWidth, canvasHeight);
  if (sdl()) StartFrame(box, clear);
}

void SoftwareRenderer::EndFrame() {
  if (!sdl()) return;
  SDL_RenderPresent(sdl());
  FinishFrame();
}

bool SoftwareRenderer::SavePng(const std::filesystem::path& file, std::string& error) {
  if (!surface_) {
    error = "no frame was drawn yet";
    return false;
  }
  if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
    error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine

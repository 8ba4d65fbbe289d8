/*
 * Renders frames into an SDL surface in memory and can encode that surface as a PNG. PrepareFrame
 * and BeginFrame both go through Ready, which makes or remakes the surface and its renderer when
 * the wanted size changes and returns where the canvas sits on it; EndFrame then presents the
 * frame. SavePng reads the surface itself, so a frame must have been prepared or begun first.
 */
#include "engine/backend/sdl/SoftwareRenderer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/platform/Debug.h"
#include "engine/platform/FileWriter.h"

namespace engine {

SoftwareRenderer::~SoftwareRenderer() { Destroy(); }

// The order matters: the renderer is fetched before Attach(nullptr) replaces it, textures go
// before the renderer that made them, and the surface goes last because the software renderer
// draws into its pixels.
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
  // Both sides must be positive to count: with an output size of 1080 x 0, a 540 x 960 canvas
  // still gets a 540 x 960 surface.
  const bool scaled = outputWidth_ > 0 && outputHeight_ > 0;
  const int32_t width = scaled ? outputWidth_ : canvasWidth, height = scaled ? outputHeight_ : canvasHeight;
  // A null surface_ counts as a wrong size, so a failed allocation is tried again at the next
  // frame.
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

namespace {

// An SDL stream that appends what is written to a string, so a picture is
// encoded whole before a byte of it goes to the file.
SDL_RWops* StringWriter(std::string& into) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &into;
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Frees only the stream; the string belongs to SavePng and outlives it.
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

bool SoftwareRenderer::SavePng(const std::filesystem::path& file, std::string& error) {
  if (!surface_) {
    error = "no frame was drawn yet";
    return false;
  }
  std::string png;
  SDL_RWops* stream = StringWriter(png);
  // The 1 makes SDL_image close the stream, so it is not freed here.
  if (!stream || IMG_SavePNG_RW(surface_, stream, 1) != 0) {
    error = std::string("cannot encode ") + file.string() + ": " + IMG_GetError();
    return false;
  }
  return FileWriter::WriteAll(file, png, error);
}

}  // namespace engine

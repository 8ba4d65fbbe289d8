#pragma once

#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws into a surface in memory; needs no display. For screenshots and tests.
// The surface has one pixel per canvas unit unless an output size is set, in
// which case the canvas is scaled to fit it, as on a device screen.
class SoftwareRenderer final : public SdlRenderer {
 public:
  SoftwareRenderer() = default;
  ~SoftwareRenderer() override;
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  // The surface's size in pixels for the frames to come; 0 x 0 follows the canvas.
  void SetOutputSize(int32_t width, int32_t height) { outputWidth_ = width, outputHeight_ = height; }

  // A surface of the output size is made at the first frame and when the size changes.
  void PrepareFrame(int32_t canvasWidth, int32_t canvasHeight) override;
  void BeginFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear) override;
  void EndFrame() override;

  // Writes the last frame as a PNG; false with `error` set when it cannot.
  bool SavePng(const std::filesystem::path& file, std::string& error);

 private:
  void Destroy();
  // Makes the surface when it is missing or of another size; where the canvas goes on it.
  Letterbox Ready(int32_t canvasWidth, int32_t canvasHeight);

  SDL_Surface* surface_ = nullptr;
  int32_t outputWidth_ = 0;
  int32_t outputHeight_ = 0;
};

}  // namespace engine

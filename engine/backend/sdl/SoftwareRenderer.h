#pragma once

#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws into a surface in memory, one canvas pixel per surface pixel; needs no
// display. For screenshots and tests.
class SoftwareRenderer final : public SdlRenderer {
 public:
  SoftwareRenderer() = default;
  ~SoftwareRenderer() override;
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  // A surface of the canvas size is made at the first frame and when the size changes.
  void BeginFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear) override;
  void EndFrame() override;

  // Writes the last frame as a PNG; false with `error` set when it cannot.
  bool SavePng(const std::filesystem::path& file, std::string& error);

 private:
  void Destroy();

  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine

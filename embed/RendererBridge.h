#pragma once

#include <cstdint>

#include "engine/backend/Letterbox.h"
#include "engine/backend/Renderer.h"
#include "tandory/Renderer.h"

namespace embed {

// Lets the scene drawer draw onto a host's renderer: canvas units (origin
// bottom left, y up) become the host's screen pixels (top left, y down), each
// quad its four corners and each run of text the map from its own box. The
// canvas is fitted into the screen as the window fits it; nothing is cleared,
// so the host's picture shows where the layer draws nothing.
class RendererBridge final : public engine::Renderer {
 public:
  RendererBridge(tandory::Renderer& target, int32_t screenWidth, int32_t screenHeight)
      : target_(target), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

  // Canvas to screen pixels for a canvas of this size.
  // The host's screen, in pixels, for the frames to come.
  void SetScreen(int32_t screenWidth, int32_t screenHeight) {
    screenWidth_ = screenWidth, screenHeight_ = screenHeight;
  }
  static engine::Letterbox Fit(int32_t canvasWidth, int32_t canvasHeight, int32_t screenWidth, int32_t screenHeight);

  void PrepareFrame(int32_t canvasWidth, int32_t canvasHeight) override;
  void BeginFrame(int32_t canvasWidth, int32_t canvasHeight, engine::Color clear) override;
  void DrawQuad(const Quad& quad) override;
  void DrawText(const TextRun& run) override;
  void SetClip(const engine::Rect& canvasRect) override;
  void EndFrame() override;
  Frame ReadPixels() override { return {}; }
  TextureId LoadTexture(const std::filesystem::path& file) override;
  engine::Vector2 TextureSize(TextureId texture) const override;
  engine::Vector2 MeasureText(std::string_view text, int32_t pixelSize, bool bold) override;
  float PixelsPerCanvasUnit() const override { return box_.scale(); }

 private:
  tandory::Renderer& target_;
  int32_t screenWidth_;
  int32_t screenHeight_;
  engine::Letterbox box_;
};

}  // namespace embed

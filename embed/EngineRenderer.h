#pragma once

#include <cstdint>

#include "engine/backend/Renderer.h"
#include "tandory/Renderer.h"

namespace embed {

// One of our own renderers (the SDL window, the software surface) as a host's
// renderer: it draws what a layer hands a host, in the host's screen pixels,
// onto a canvas of one unit per pixel. For hosts without a renderer of their
// own and for checking that the layer draws the same through either door.
class EngineRenderer final : public tandory::Renderer {
 public:
  // Readies the target for a screen of this size, so that pictures can load before the first frame.
  EngineRenderer(engine::Renderer& target, int32_t screenWidth, int32_t screenHeight);

  TextureId LoadTexture(const std::filesystem::path& file) override { return target_.LoadTexture(file); }
  tandory::Size TextureSize(TextureId texture) const override;
  tandory::Size MeasureText(std::string_view text, int32_t pixelSize, bool bold) override;
  // Begins one of the target's frames, cleared to `clear`, that the layer draws into.
  void BeginLayer(int32_t screenWidth, int32_t screenHeight) override;
  void DrawQuad(const Quad& quad) override;
  void DrawText(const TextRun& run) override;
  void SetClip(const tandory::Box& box) override;
  void EndLayer() override { target_.EndFrame(); }

  // What the frame is cleared to before the layer draws (the host's screen, in a test).
  engine::Color clear{0, 0, 0, 1};

 private:
  // Screen pixels (y down) to the canvas (y up) of the frame being drawn.
  engine::Affine2 ToCanvas() const { return {1, 0, 0, -1, 0, static_cast<float>(height_)}; }

  engine::Renderer& target_;
  int32_t height_ = 0;
};

}  // namespace embed

#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/CanvasScaler.h"

namespace engine {

// The device screen and the screen-space canvas laid out on it (default both
// 1080 x 1920). Without a reference canvas one canvas unit is one pixel; with
// one, the canvas follows the CanvasScaler and the renderer scales it onto the
// pixels. Layout, input and the driver speak canvas units.
class Screen {
 public:
  Screen(int32_t w = 1080, int32_t h = 1920) : pixelWidth_(w), pixelHeight_(h), canvas_{w, h} {}
  // The screen's size in pixels.
  void Resize(int32_t w, int32_t h);
  // Lays a canvas designed at this size out on the screen, scaled (see CanvasScaler);
  // a size that is not positive is logged and changes nothing.
  void SetReferenceCanvas(int32_t w, int32_t h);

  // The canvas, in layout units.
  int32_t widthValue() const { return canvas_.width; }
  int32_t heightValue() const { return canvas_.height; }
  int32_t pixelWidth() const { return pixelWidth_; }
  int32_t pixelHeight() const { return pixelHeight_; }

  // The current world's canvas.
  static int32_t width();
  static int32_t height();

 private:
  void UpdateCanvas();

  int32_t pixelWidth_;
  int32_t pixelHeight_;
  std::optional<CanvasScaler> scaler_;
  CanvasSize canvas_;
};

}  // namespace engine

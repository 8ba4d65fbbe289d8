#pragma once

#include <cstdint>

namespace engine {

struct CanvasSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const CanvasSize&) const = default;
};

// How a layout designed for a reference canvas covers a screen of any pixel
// size. A screen at least as tall for its width as the reference keeps the
// reference width and gets the extra height (match width), so taller phones
// see more of what is anchored to the top and bottom. A wider screen keeps the
// whole reference canvas, scaled to fit, with bars where the aspect differs.
class CanvasScaler {
 public:
  CanvasScaler(int32_t referenceWidth, int32_t referenceHeight)
      : referenceWidth_(referenceWidth), referenceHeight_(referenceHeight) {}

  // The canvas in layout units for a screen of `pixelWidth` x `pixelHeight`;
  // the reference canvas for a size that is not positive.
  CanvasSize CanvasFor(int32_t pixelWidth, int32_t pixelHeight) const;

 private:
  int32_t referenceWidth_;
  int32_t referenceHeight_;
};

}  // namespace engine

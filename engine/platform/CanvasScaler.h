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
// reference height and gets the extra width (match height), so a tablet sees
// the backgrounds reach its edges, up to a canvas as wide as 3:4; a screen
// wider still shows that canvas, scaled to fit, with bars beside it.
class CanvasScaler {
 public:
  CanvasScaler(int32_t referenceWidth, int32_t referenceHeight)
      : referenceWidth_(referenceWidth), referenceHeight_(referenceHeight) {}

  // The canvas in layout units for a screen of `pixelWidth` x `pixelHeight`;
  // the reference canvas for a size that is not positive.
  CanvasSize CanvasFor(int32_t pixelWidth, int32_t pixelHeight) const;

  // The widest canvas shape, width to height: a 3:4 tablet's.
  static constexpr int32_t kWidestWidth = 3, kWidestHeight = 4;

 private:
  int32_t referenceWidth_;
  int32_t referenceHeight_;
};

}  // namespace engine

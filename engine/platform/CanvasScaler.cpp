#include "engine/platform/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasSize CanvasScaler::CanvasFor(int32_t pixelWidth, int32_t pixelHeight) const {
  const CanvasSize reference{referenceWidth_, referenceHeight_};
  if (pixelWidth <= 0 || pixelHeight <= 0) return reference;
  // Compared in integers, so that an exact reference aspect is never a pixel off.
  const int64_t tallness = int64_t{pixelHeight} * referenceWidth_,
                referenceTallness = int64_t{referenceHeight_} * pixelWidth;
  if (tallness > referenceTallness) {
    const double height = static_cast<double>(referenceWidth_) * pixelHeight / pixelWidth;
    return {referenceWidth_, static_cast<int32_t>(std::lround(height))};
  }
  // Wider: the reference height, and as much more width as the screen has, up to the widest canvas.
  const int32_t widest = static_cast<int32_t>(int64_t{referenceHeight_} * kWidestWidth / kWidestHeight);
  const int64_t width = std::lround(static_cast<double>(referenceHeight_) * pixelWidth / pixelHeight);
  return {static_cast<int32_t>(std::clamp<int64_t>(width, referenceWidth_, std::max(widest, referenceWidth_))),
          referenceHeight_};
}

}  // namespace engine

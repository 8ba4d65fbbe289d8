#include "engine/platform/CanvasScaler.h"

#include <cmath>

namespace engine {

CanvasSize CanvasScaler::CanvasFor(int32_t pixelWidth, int32_t pixelHeight) const {
  const CanvasSize reference{referenceWidth_, referenceHeight_};
  if (pixelWidth <= 0 || pixelHeight <= 0) return reference;
  // Compared in integers, so that an exact reference aspect is never a pixel off.
  const int64_t tallness = int64_t{pixelHeight} * referenceWidth_,
                referenceTallness = int64_t{referenceHeight_} * pixelWidth;
  if (tallness <= referenceTallness) return reference;
  const double height = static_cast<double>(referenceWidth_) * pixelHeight / pixelWidth;
  return {referenceWidth_, static_cast<int32_t>(std::lround(height))};
}

}  // namespace engine

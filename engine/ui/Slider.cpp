/*
 * Both setters pass through one clamp, so the stored value stays within 0 to 1.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN becomes 0, as it would slip through the clamp.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Slider::SetValue(float value) {
  float clamped = Clamp01(value);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp01(value); }

}  // namespace engine

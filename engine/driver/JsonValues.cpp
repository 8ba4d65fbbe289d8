/*
 * Turns engine floats, vectors and rectangles into JSON numbers and arrays, passing each component
 * through Number, so a component that is not finite becomes null in its place.
 */
#include "engine/driver/JsonValues.h"

#include <charconv>
#include <cmath>

namespace engine {

using nlohmann::json;

json JsonValues::Number(float value) {
  if (!std::isfinite(value)) return nullptr;
  // Both conversions ignore the C locale, so a decimal comma never creeps in.
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The plain widening is the fallback if to_chars fails; otherwise the parsed decimal replaces
  // it.
  double widened = static_cast<double>(value);
  if (written.ec != std::errc()) return widened;
  std::from_chars(buffer, written.ptr, widened);
  return widened;
}

json JsonValues::Seconds(double seconds) {
  if (!std::isfinite(seconds)) return nullptr;
  // Sixty frames of 1/60 sum to about 1.00000005, which goes out as 1.0.
  return std::round(seconds * 1e6) / 1e6;
}

json JsonValues::Of(Vector2 v) { return json::array({Number(v.x), Number(v.y)}); }

json JsonValues::Of(Vector3 v) { return json::array({Number(v.x), Number(v.y), Number(v.z)}); }

json JsonValues::Of(const Rect& r) {
  return json::array({Number(r.x), Number(r.y), Number(r.width), Number(r.height)});
}

}  // namespace engine

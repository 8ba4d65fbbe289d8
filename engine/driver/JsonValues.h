#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"

namespace engine {

// Engine values as the driver writes them. A float goes out as the shortest
// decimal that reads back as that float (0.1f is 0.1, not 0.10000000149), so a
// test can compare it with the number it wrote. Not-a-number and infinities
// are null.
struct JsonValues {
  static nlohmann::json Number(float value);
  // A time sum, rounded to the microsecond.
  static nlohmann::json Seconds(double seconds);
  static nlohmann::json Of(Vector2 v);
  static nlohmann::json Of(Vector3 v);
  // [x, y, width, height]
  static nlohmann::json Of(const Rect& r);
};

}  // namespace engine

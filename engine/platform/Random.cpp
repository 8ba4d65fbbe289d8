/*
 * Maps raw draws from the bit source onto integer and float ranges; the static forms do the same
 * on the current world's source.
 */
#include "engine/platform/Random.h"

#include <cassert>

#include "engine/platform/Context.h"

namespace engine {

int32_t Random::RangeInt(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Subtracted in 64 bits because the full int32_t range gives 4294967295, which overflows int32_t
  // but fits uint32_t.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(bits_.Below(span)));
}

float Random::RangeFloat(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  // Draw on a fine integer grid so that both ends can come out.
  constexpr uint32_t kSteps = 1u << 24;
  float t = static_cast<float>(bits_.Below(kSteps + 1)) / static_cast<float>(kSteps);
  float v = min + (max - min) * t;
  // Rounding in the line above can land just past max.
  return v > max ? max : v;
}

namespace {
Random& Current() {
  Random* random = Context::Current().random;
  assert(random && "Random used with no world installed");
  return *random;
}
}  // namespace

int32_t Random::Range(int32_t min, int32_t max) { return Current().RangeInt(min, max); }
float Random::Range(float min, float max) { return Current().RangeFloat(min, max); }

}  // namespace engine

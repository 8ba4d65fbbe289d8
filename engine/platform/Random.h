#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The world's random source. Seeded, so a run with a fixed seed repeats exactly.
class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // An integer in [min, max); min when max <= min.
  int32_t RangeInt(int32_t min, int32_t max);
  // A float in [min, max], both ends included; min when max <= min.
  float RangeFloat(float min, float max);

  // The same two on the current world's source.
  static int32_t Range(int32_t min, int32_t max);
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine

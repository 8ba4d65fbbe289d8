#pragma once

#include <cstdint>
#include <random>

#include "engine/platform/RandomBits.h"

namespace engine {

// The world's random source. Seeded, so a run with a fixed seed repeats
// exactly, on any standard library: the draws are RandomBits' own.
class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : bits_(seed) {}

  void Seed(uint64_t seed) { bits_.Seed(seed); }

  // An integer in [min, max); min when max <= min.
  int32_t RangeInt(int32_t min, int32_t max);
  // A float in [min, max], both ends included; min when max <= min.
  float RangeFloat(float min, float max);

  // Where the source stands, for a digest of the world's state.
  const RandomBits& bits() const { return bits_; }

  // The same two on the current world's source.
  static int32_t Range(int32_t min, int32_t max);
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }

 private:
  RandomBits bits_;
};

}  // namespace engine
